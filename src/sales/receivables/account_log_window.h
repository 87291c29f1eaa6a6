#pragma once

#include <string>

#include "sales/frame/procedure_window.h"
#include "tables/clientes.h"

namespace zelvor::sales {

// A window that works on one customer's account and tells what it did in a log that can be copied.
class AccountLogWindow : public ProcedureWindow {
 protected:
  AccountLogWindow(Context& context, std::string procedure, std::string title, int id_cliente);

  // The customer, and the log under it.
  ui::Control customer_and_log();
  Button copy_button();

  int id_cliente_;
  Clientes cli_;
  std::string resultado_;
};

}  // namespace zelvor::sales
