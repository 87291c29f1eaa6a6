#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// The invoices and notes that wait for approval.
void facturas_confirmar(suite::Context& context);

}  // namespace zelvor::sales
