/*
 * Builds the tab of an order's amounts from the shared OrderState, which the rest of the form also
 * works on. Entries change the voucher's fields through state_.amounts and state_.discounts, and a
 * change in the perceptions goes back through state_.recompute(), unless the clerk keeps them as
 * typed.
 */
#include "sales/orders/order_amounts.h"

#include <utility>

#include "sales/voucher_forms/vat_rates.h"

namespace zelvor::sales {

ui::Control OrderAmounts::typed_amount(std::string name, std::string label, Variable variable, ui::Handler derive) {
  // The qualifier is needed: inside the class the plain name finds this method, which hides the
  // function of the namespace. The condition below is a function, so it follows the voucher's type
  // when that changes while the form is open.
  return sales::typed_amount(state_.window, state_.amounts, {std::move(name), std::move(label), variable},
                             std::move(derive))
      .enabled_when([this] { return state_.voucher.type.flag_items_req == 0 && !state_.form.is_viewing(); });
}

ui::Control OrderAmounts::tab() {
  const auto amount = [](std::string name, std::string label, Variable variable) {
    return Display{std::move(name), std::move(label), variable, "n-17.2"};
  };
  // vat_rates() lays out the rates and takes two makers of controls. The first gives a plain
  // display and ignores its handler, so those fields cannot be typed; the second gives an entry
  // that passes on `derive`.
  const Form rates = vat_rates(
      state_.voucher,
      [](const AmountField& field, ui::Handler) {
        return Display{field.name, field.label, field.variable, "n6.2"};
      },
      [this](const AmountField& field, ui::Handler derive) {
        return typed_amount(field.name, field.label, field.variable, std::move(derive));
      });
  return Tab{"Importes",
             Row{Group{"Descuentos", Form{amount("?LOC:SUBTOTAL", "Subtotal:", cbt_.imp_subtotal),
                                          Row{state_.discounts.bonus_entry("?CBT:PORC_BONIFICACION:2"),
                                              amount("?CBT:IMP_BONIFICACION", "", cbt_.imp_bonificacion)},
                                          Row{state_.discounts.special_discount_entry("?CBT:PORC_DESCESPECIAL"),
                                              amount("?CBT:IMP_DESCESPECIAL", "", cbt_.imp_descespecial)},
                                          typed_amount("?CBT:IMP_EXENTO", "Exento:", cbt_.imp_exento),
                                          typed_amount("?CBT:IMP_NOGRAVADO", "No Gravado:", cbt_.imp_nogravado)}},
                 Group{"Importes gravados", rates, Stretch{}}.stretch()},
             perceptions_.group(
                 {.title = "Percepciones",
                  .total = "Total Percepciones:",
                  .keep_as_typed = "No Recalcular Percepciones Automáticamente"},
                 [this] { recompute_perceptions(); }, state_.amounts.no_recalcular_retencion)}
      .named("?TAB:IMPORTES");
}

void OrderAmounts::recompute_perceptions() {
  // With the box "No Recalcular" ticked, nothing is recomputed, since that would overwrite the
  // perceptions that the clerk typed.
  if (state_.amounts.no_recalcular_retencion) return;
  state_.recompute();
}

}  // namespace zelvor::sales
