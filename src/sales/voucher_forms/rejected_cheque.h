#pragma once

#include <string>

#include "sales/frame/procedure_window.h"
#include "tables/cbtes.h"
#include "tables/valores.h"

namespace zelvor::sales {

// The cheque from others, rejected by the bank, that a sale charges to the customer again ("Valor Rechazado"): its
// number, description and amount beside the button that picks it.
class RejectedCheque {
 public:
  // `importe` holds the amount of the cheque chosen, for the checks of the save.
  RejectedCheque(ProcedureWindow& form, Cbtes& cbt, Money& importe) : form_(form), cbt_(cbt), importe_(importe) {}

  ui::Layout group();
  // Shows the cheque of a stored sale.
  void init();
  // The user picks the cheque; a pick that is cancelled takes none. Answers the customer who gave it, or 0.
  int pick();

 private:
  void show(const Valores& cheque);

  ProcedureWindow& form_;
  Cbtes& cbt_;
  Money& importe_;
  std::string descripcion_;
};

}  // namespace zelvor::sales
