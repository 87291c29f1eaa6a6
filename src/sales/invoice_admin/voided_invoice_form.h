#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Records a number that was spoilt: a voided voucher without lines or amounts. It takes the voucher from the buffer of
// CBTES, and leaves it there.
void facturas_ficha_anulada(suite::Context& context);

}  // namespace zelvor::sales
