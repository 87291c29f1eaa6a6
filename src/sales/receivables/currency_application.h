#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// NC:ZELVOR:APLICAR:DIFCAMBIO: applies a customer's voucher in national currency to its instalments in other currencies
// and of the opposite sign, each at a rate of the clerk's, with a difference voucher where the rate moved.
void nc_zelvor_aplicar_difcambio(suite::Context& context);

}  // namespace zelvor::sales
