#pragma once

#include "suite/data/context.h"
#include "tables/clientes.h"

namespace zelvor::sales {

// What matters when selling to the customer of GLO:ID_CLIENTE: data, credit against balances, and contacts.
void clientes_estadistica(suite::Context& context);

// Warns when the customer's tax registration has expired or has no date.
void check_cuit_registration(suite::Context& context, const Clientes& cli);

}  // namespace zelvor::sales
