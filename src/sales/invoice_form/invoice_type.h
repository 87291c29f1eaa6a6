#pragma once

#include <string>

#include "sales/invoice_form/invoice_state.h"
#include "sales/voucher_forms/cash_payment.h"
#include "tables/empresas_suc.h"

namespace zelvor::sales {

// The voucher's type, and the branch, currency and number that follow from it.
class InvoiceType {
 public:
  // Whose payment condition and VAT category stand where both have one.
  enum class Terms { of_type, of_customer };

  InvoiceType(InvoiceState& state, CashPayment& payment);

  ui::Control type_field();
  ui::Control number_field();
  // Loads the branch of a stored voucher.
  void init();

  // Lets the user choose among the types that fit the customer. False when the voucher is left without one.
  bool elegir_tipo_cbte(Terms terms = Terms::of_type);
  // The same for a form that is already open, which is of no use without a type and so asks to close.
  void choose_or_leave();
  void clear();
  // Lets the user change the type that was chosen, even where the company does not allow that.
  void unlock() { changeable_ = true; }

 private:
  bool can_choose() const { return changeable_ || state_.voucher.type.id_tipo_cbte.empty(); }
  // Nothing when the customer's VAT category is unusable, which it has said.
  std::optional<Condition> fitting_types();
  Condition stock_effect_of_credit_note();
  std::optional<CbtesTipos> pick(const Condition& fitting);
  void accept_typed_code();
  void take(const CbtesTipos& type, Terms terms);
  void take_branch();
  void take_terms(Terms terms);
  void take_number();

  InvoiceState& state_;
  Context& context_ = state_.context;
  Cbtes& cbt_ = state_.cbt;
  CashPayment& payment_;
  EmpresasSuc branch_;
  bool changeable_;
};

}  // namespace zelvor::sales
