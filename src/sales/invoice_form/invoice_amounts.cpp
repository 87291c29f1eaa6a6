#include "sales/invoice_form/invoice_amounts.h"

#include "sales/voucher_rules/totals.h"

namespace zelvor::sales {

InvoiceAmounts::InvoiceAmounts(InvoiceState& state)
    : state_(state), perceptions_(state.context, state.voucher, [&state] { state.amounts.calcular_totales(); }) {}

ui::Control InvoiceAmounts::tab() {
  return Tab{"&4) Importes", Row{discounts(), taxed_amounts()}, perceptions()}.named("?TABIMPORTES");
}

ui::Control InvoiceAmounts::amount(const Field& field, std::string label, ui::Handler derive) {
  return Entry{field.name, std::move(label), field.variable, "n-17.2"}.on_accepted([this, derive] {
    if (state_.window.accepting_all()) return;
    if (derive) derive();
    state_.amounts.update_amounts();
  });
}

ui::Layout InvoiceAmounts::discounts() {
  return Group{"Descuentos y conceptos no gravados",
               Form{
                   Display{"?LOC:SUBTOTAL", "Subtotal:", cbt_.imp_subtotal, "n-17.2"},
                   Row{state_.discounts.bonus_entry("?CBT:PORC_BONIFICACION:2"),
                       Display{"?CBT:IMP_BONIFICACION", "", cbt_.imp_bonificacion, "n-17.2"}},
                   Row{state_.discounts.special_discount_entry("?CBT:PORC_DESCESPECIAL"),
                       Display{"?CBT:IMP_DESCESPECIAL", "", cbt_.imp_descespecial, "n-17.2"}},
                   amount({"?CBT:IMP_EXENTO", cbt_.imp_exento}, "Exento:"),
                   amount({"?CBT:IMP_NOGRAVADO", cbt_.imp_nogravado}, "No Gravado:"),
               }}
      .named("?GIMPEXE");
}

void InvoiceAmounts::add_rate(Form& table, int rate, const RateFields& fields) {
  table.add(amount(fields.percent, "% IVA:").width(6));
  table.add(amount(fields.net, "Gravado:", [this, rate] { derive_vat_from_net(cbt_, rate); }));
  table.add(amount(fields.vat, "IVA:", [this, rate] { derive_net_from_vat(cbt_, rate); }));
  table.add(amount(fields.with_vat, "Importe C/Iva:"));
}

ui::Layout InvoiceAmounts::taxed_amounts() {
  Form table;
  auto& with_vat = state_.voucher.amounts.imp_con_iva;
  add_rate(table, 0,
           {{"?CBT:PORC_IVA", cbt_.porc_iva},
            {"?CBT:IMP_GRAVADO", cbt_.imp_gravado},
            {"?CBT:IMP_IVA", cbt_.imp_iva},
            {"?LOC:IMP_IVA1", with_vat[0]}});
  add_rate(table, 1,
           {{"?CBT:PORC_IVA2", cbt_.porc_iva2},
            {"?CBT:IMP_GRAVADO2", cbt_.imp_gravado2},
            {"?CBT:IMP_IVA2", cbt_.imp_iva2},
            {"?LOC:IMP_IVA2", with_vat[1]}});
  add_rate(table, 2,
           {{"?CBT:PORC_IVA3", cbt_.porc_iva3},
            {"?CBT:IMP_GRAVADO3", cbt_.imp_gravado3},
            {"?CBT:IMP_IVA3", cbt_.imp_iva3},
            {"?LOC:IMP_IVA3", with_vat[2]}});
  const CbtesTipos& type = state_.voucher.type;
  return Group{"Importes gravados", table.columns(4), Stretch{}}.named("?GGRAVADO").stretch().enabled_when([&type] {
    return type.letra == "A" || type.flag_items_req == 0;
  });
}

ui::Layout InvoiceAmounts::perceptions() {
  return Group{
      "Percepciones y Retenciones", perceptions_.list(),
      Row{perceptions_.buttons(),
          Button{"?CALCRET", "Cálculo Automático de Percepciones", [this] { state_.amounts.calcular_percepciones(); }}
              .icon(Icon::calculate),
          Stretch{}, Display{"?CBT:IMP_PERCEP", "Total Percepciones + Retenciones:", cbt_.imp_percep, "n-17.2"}},
      Check{"?LOC:NORECALCULARRETENCION", "No Recalcular Percepciones en  forma Automática",
            state_.amounts.no_recalcular_retencion}}
      .named("?GBRETEN");
}

}  // namespace zelvor::sales
