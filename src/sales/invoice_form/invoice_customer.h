#pragma once

#include "sales/invoice_form/invoice_state.h"
#include "sales/voucher_forms/voucher_type.h"
#include "tables/clientes_suc.h"

namespace zelvor::sales {

// The customer's group above the tabs, and what follows from choosing one.
class InvoiceCustomer {
 public:
  InvoiceCustomer(InvoiceState& state, VoucherType& type) : state_(state), type_(type) {}

  ui::Layout layout();
  // After every event.
  void follow();

  // The customer pick of a form that is opening, with the defaults, branch and observation of the one chosen. It is
  // offered again after a refusal for debt; false when the user cancels it or may not invoice the one chosen.
  bool elegir_cli();
  // Only the occasional customer's name, tax id and VAT category can then be typed.
  void lock();
  // The name and tax id of the occasional customer's buyer are typed on each voucher.
  void clear_placeholder_name();
  void cargar_observa();
  // Puts the focus on the first thing that is left to type once there is a customer.
  void go_on();

 private:
  LookupSource customers();
  void accept_typed_customer();
  void pick_customer();
  bool take_customer();
  bool admit();
  void show_statistics();

  InvoiceState& state_;
  Context& context_ = state_.context;
  Cbtes& cbt_ = state_.cbt;
  VoucherType& type_;
  ClientesSuc branch_;
};

}  // namespace zelvor::sales
