#pragma once

#include <optional>
#include <string>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/treasury/value_form.h"
#include "ui/queue_list.h"

namespace zelvor::sales {

// How a cash sale is paid: the cash period that takes the money, and the payment values.
class CashPayment {
 public:
  // `surcharge` is what the means of payment adds to the voucher's total. `back_from_payment` is where the focus goes
  // back to when the values that a sale's acceptance asked for are not given: the counter's code, so that the next
  // scan adds its product. None: it stays with the values.
  CashPayment(ProcedureWindow& form, Voucher& voucher, Money& surcharge, std::string back_from_payment = {});

  // "?TABFORMA", which only a cash sale shows.
  ui::Control tab(std::string title);

  // Once the payment condition is known: a cash sale gets its period, and any other has neither period nor values.
  void pedir_caja();
  // The user picks one of the open periods of the type's business unit.
  void elegir_caja();
  // Asks for one more value, proposing what is missing. False when cancelled.
  bool ingresar_valores(ProposedMeans means);
  // The same for the acceptance of the sale, which goes back to where the sale is typed when it is cancelled.
  bool ingresar_valores_to_accept(ProposedMeans means);
  // In national currency; negative when too much was handed over.
  Decimal shortfall() const;
  // What the dialog of a value offers, read while nothing else is asked of the form, so that the dialog opens without
  // reading it. Otherwise the first value reads it; it is then kept for the form's life.
  void read_ahead();
  // After every event: "Importe Recargo según forma de Pago" shows the whole surcharge of the sale, what its lines
  // carry already (a stored sale's, or one whose save added the line) and what its save is still to add.
  void follow();

  ui::Handler on_value_entered;

 private:
  const std::string& register_name();
  const suite::ValueChoices& value_choices();
  // In national currency, as the surcharge that the means of payment adds.
  Decimal surcharge_in_lines() const;

  ProcedureWindow& form_;
  Context& context_;
  Voucher& voucher_;
  Money& surcharge_;
  const std::string back_from_payment_;
  Money shown_surcharge_;
  Date movement_date_;
  int named_period_ = 0;
  std::string register_name_;
  std::optional<suite::ValueChoices> value_choices_;
  ui::QueueList<PaymentValue> list_;
};

}  // namespace zelvor::sales
