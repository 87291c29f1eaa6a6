#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// What matters when selling to the customer of GLO:ID_CLIENTE: data, credit against balances, and contacts.
void clientes_estadistica(suite::Context& context);

}  // namespace zelvor::sales
