#pragma once

#include <string>

#include "suite/data/context.h"

namespace zelvor::sales {

// Undoes every application of a customer's account and rebuilds one wholly open instalment for each of its vouchers
// on account; with the grouped account on, also of the customers that refer to it. All or nothing, in one
// transaction: a failure throws, having changed nothing. Answers the number of instalments rebuilt.
int unapply_account(suite::Context& context, int id_cliente);

// CLIENTES_CTACTE:DESAPLICAR
void clientes_ctacte_desaplicar(suite::Context& context, std::string id_cliente);

}  // namespace zelvor::sales
