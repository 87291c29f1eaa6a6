#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// REMITOS:FICHA:ANULADA: records a delivery-note number that was spoilt, as a voided note without lines.
void remitos_ficha_anulada(suite::Context& context);

}  // namespace zelvor::sales
