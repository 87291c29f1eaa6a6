/*
 * Builds the tab from a group of discounts, a table of taxed amounts and the perceptions grid.
 * Typed amounts all go through amount(), which ties them to the shared state_.amounts, while the
 * subtotal and the discount amounts are only displayed.
 */
#include "sales/invoice_form/invoice_amounts.h"

#include <utility>

#include "sales/voucher_rules/totals.h"

namespace zelvor::sales {

// The callback holds `state` by reference, so the state must outlive this object.
InvoiceAmounts::InvoiceAmounts(InvoiceState& state)
    : state_(state), perceptions_(state.context, state.voucher, [&state] { state.amounts.calcular_totales(); }) {}

ui::Control InvoiceAmounts::tab() {
  return Tab{"&4) Importes", Row{discounts(), taxed_amounts()}, perceptions()}.named("?TABIMPORTES");
}

ui::Control InvoiceAmounts::amount(const AmountField& field, ui::Handler derive) {
  return typed_amount(state_.window, state_.amounts, field, std::move(derive));
}

ui::Layout InvoiceAmounts::discounts() {
  return Group{"Descuentos y conceptos no gravados",
               Form{
                   Display{"?LOC:SUBTOTAL", "Subtotal:", cbt_.imp_subtotal, "n-17.2"},
                   Row{state_.discounts.bonus_entry("?CBT:PORC_BONIFICACION:2"),
                       Display{"?CBT:IMP_BONIFICACION", "", cbt_.imp_bonificacion, "n-17.2"}},
                   Row{state_.discounts.special_discount_entry("?CBT:PORC_DESCESPECIAL"),
                       Display{"?CBT:IMP_DESCESPECIAL", "", cbt_.imp_descespecial, "n-17.2"}},
                   amount({"?CBT:IMP_EXENTO", "Exento:", cbt_.imp_exento}),
                   amount({"?CBT:IMP_NOGRAVADO", "No Gravado:", cbt_.imp_nogravado}),
               }}
      .named("?GIMPEXE");
}

ui::Layout InvoiceAmounts::taxed_amounts() {
  // The first maker drops the handler it is given, so its narrow entries derive nothing; the
  // second passes the handler on.
  const Form table = vat_rates(
      state_.voucher, [this](const AmountField& field, ui::Handler) { return amount(field).width(6); },
      [this](const AmountField& field, ui::Handler derive) { return amount(field, std::move(derive)); });
  const CbtesTipos& type = state_.voucher.type;
  // The condition refers to the voucher's type in place, so it follows a later change of type. A
  // letter B type with flag_items_req 1 has the group disabled, and a letter A type has it enabled
  // whatever the flag.
  return Group{"Importes gravados", table, Stretch{}}.named("?GGRAVADO").stretch().enabled_when([&type] {
    return type.letra == "A" || type.flag_items_req == 0;
  });
}

ui::Control InvoiceAmounts::perceptions() {
  return perceptions_.group(
      {.name = "?GBRETEN"}, [this] { state_.amounts.calcular_percepciones(); }, state_.amounts.no_recalcular_retencion);
}

}  // namespace zelvor::sales
