#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// NC:ZELVOR:APLICAR: settles a customer's credit note or payment on account against open debits in its currency.
void nc_zelvor_aplicar(suite::Context& context);

}  // namespace zelvor::sales
