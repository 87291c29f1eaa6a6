#pragma once

#include <functional>
#include <string>
#include <vector>

#include "suite/data/context.h"
#include "ui/window.h"

namespace zelvor::sales {

struct AccountFault {
  std::string error;
  std::string mensaje;
  std::string accion;
};

// What the database's check of a customer's account finds, and mends when asked to repair. A repair is one
// transaction: a failure throws, having mended nothing.
std::vector<AccountFault> check_account(suite::Context& context, int id_cliente, bool repair);

// Ctrl+F5 and Ctrl+Alt+F5 of the windows of an account: once the access key of parameter "Cli_ModifApli" is given, the
// applications of the transaction that `id_trans` answers (0: of none) open on a thread of their own.
void open_applications_on_keys(suite::Context& context, ui::Window& window, std::function<int()> id_trans);

// CLIENTES_CTACTE:ANALIZAR
void clientes_ctacte_analizar(suite::Context& context, std::string id_cliente);

}  // namespace zelvor::sales
