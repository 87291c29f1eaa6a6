#pragma once

#include <string>
#include <vector>

#include "suite/data/context.h"

namespace zelvor::sales {

struct AccountFault {
  std::string error;
  std::string mensaje;
  std::string accion;
};

// What the database's check of a customer's account finds, and mends when asked to repair. A repair is one
// transaction: a failure throws, having mended nothing.
std::vector<AccountFault> check_account(suite::Context& context, int id_cliente, bool repair);

// CLIENTES_CTACTE:ANALIZAR
void clientes_ctacte_analizar(suite::Context& context, std::string id_cliente);

}  // namespace zelvor::sales
