#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// The invoicing of a period as a list with totals, to correct, print and export. It changes no voucher.
void consulta_facturas(suite::Context& context);

}  // namespace zelvor::sales
