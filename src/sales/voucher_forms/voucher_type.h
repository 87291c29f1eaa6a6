#pragma once

#include <string>

#include <functional>
#include <optional>

#include "sales/voucher_forms/form_options.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "tables/empresas_suc.h"

namespace zelvor::sales {

// The voucher's type, and the branch, currency and number that follow from it.
class VoucherType {
 public:
  // Whose payment condition and VAT category stand where both have one.
  enum class Terms { of_type, of_customer };

  // What the form does at points of the choice.
  struct Hooks {
    // The types that the voucher may have now; nothing when it can have none, which it has said.
    std::function<std::optional<Condition>()> fitting;
    // After the voucher has taken a type, its branch, terms and number.
    ui::Handler taken;
    // Closes a form that is left without a type.
    ui::Handler leave;
  };

  // `stored` is the header as it was loaded, whose type keeps its number.
  VoucherType(Context& context, ui::Window& window, Voucher& voucher, VoucherCustomer& customer, const Request& request,
              const FormOptions& options, const Cbtes& stored, Hooks hooks);
  // For a form whose type brings no terms, which depend on the customer.
  VoucherType(Context& context, ui::Window& window, Voucher& voucher, const Request& request,
              const FormOptions& options, const Cbtes& stored, Hooks hooks);

  ui::Control type_field();
  ui::Control number_field();
  // Loads the branch of a stored voucher.
  void init();

  // Lets the user choose among the types that fit the customer. False when the voucher is left without one.
  bool elegir_tipo_cbte(Terms terms = Terms::of_type);
  // The same for a form that is already open, which is of no use without a type and so asks to close.
  void choose_or_leave();
  void clear();
  // The type that the form proposes as it opens, with its branch, currency and number.
  void propose(const CbtesTipos& type);
  // Lets the user change the type that was chosen, even where the company does not allow that.
  void unlock() { changeable_ = true; }

  // The quick confirmation chose the type, so the number is the counter's whatever the type's numbering.
  bool number_from_counter = false;

 private:
  VoucherType(Context& context, ui::Window& window, Voucher& voucher, VoucherCustomer* customer, const Request& request,
              const FormOptions& options, const Cbtes& stored, Hooks hooks);
  bool can_choose() const;
  bool waits_for_customer();
  bool is_inserting() const { return request_ == InsertRecord; }
  std::optional<CbtesTipos> pick(const Condition& fitting);
  void accept_typed_code();
  void take(const CbtesTipos& type, Terms terms);
  void take_branch();
  void take_terms(Terms terms);
  void take_number();

  Context& context_;
  ui::Window& window_;
  Voucher& voucher_;
  Cbtes& cbt_ = voucher_.cbt;
  VoucherCustomer* customer_;
  const Request& request_;
  const FormOptions& options_;
  const Cbtes& stored_;
  Hooks hooks_;
  EmpresasSuc branch_;
  bool changeable_;
  // The clerk chose a type, which a type chosen once keeps.
  bool chosen_ = false;
};

}  // namespace zelvor::sales
