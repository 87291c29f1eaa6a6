#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/voucher_forms/voucher_type.h"
#include "tables/clientes_suc.h"

namespace zelvor::sales {

// The customer's group above the tabs, and what follows from choosing one: the customer's data, branch and
// observation, and the choice of a type that fits them.
class CustomerFields {
 public:
  CustomerFields(ProcedureWindow& form, VoucherCustomer& customer, VoucherType& type, VoucherAmounts& amounts,
                 const FormOptions& options)
      : form_(form), customer_(customer), type_(type), amounts_(amounts), options_(options) {}

  ui::Layout layout();
  // After every event.
  void follow();

  // The customer pick of a form that is opening, with the defaults, branch and observation of the one chosen. It is
  // offered again after a refusal for debt; false when the user cancels it or may not invoice the one chosen.
  bool elegir_cli();
  // Only the occasional customer's name, tax id and VAT category can then be typed.
  void lock();
  void cargar_observa();
  // Puts the focus on the first thing that is left to type once there is a customer.
  void go_on();
  // The customer's button: a cancel leaves the voucher as it was.
  void pick_customer();

 private:
  LookupSource customers();
  void accept_typed_customer();
  bool take_customer();
  bool admit();
  void show_statistics();

  ProcedureWindow& form_;
  Context& context_ = form_.context;
  ui::Window& window_ = form_.window;
  VoucherCustomer& customer_;
  Cbtes& cbt_ = customer_.voucher().cbt;
  VoucherType& type_;
  VoucherAmounts& amounts_;
  const FormOptions& options_;
  ClientesSuc branch_;
};

}  // namespace zelvor::sales
