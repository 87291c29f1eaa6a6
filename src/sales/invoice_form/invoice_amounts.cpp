#include "sales/invoice_form/invoice_amounts.h"

#include "runtime/concat.h"
#include "sales/voucher_rules/totals.h"

namespace zelvor::sales {

InvoiceAmounts::InvoiceAmounts(InvoiceState& state)
    : state_(state), perceptions_(state.context, state.voucher, [&state] { state.calcular_totales(); }) {}

ui::Control InvoiceAmounts::tab() {
  return Tab{"&4) Importes", Row{discounts(), taxed_amounts()}, perceptions()}.named("?TABIMPORTES");
}

ui::Control InvoiceAmounts::amount(std::string name, std::string label, Variable field, ui::Handler derive) {
  return Entry{std::move(name), std::move(label), field, "n-17.2"}.on_accepted([this, derive] {
    if (state_.window.accepting_all()) return;
    if (derive) derive();
    state_.update_amounts();
  });
}

ui::Layout InvoiceAmounts::discounts() {
  return Group{"Descuentos y conceptos no gravados",
               Form{
                   Display{"?LOC:SUBTOTAL", "Subtotal:", cbt_.imp_subtotal, "n-17.2"},
                   Row{state_.bonus_entry("?CBT:PORC_BONIFICACION:2"),
                       Display{"?CBT:IMP_BONIFICACION", "", cbt_.imp_bonificacion, "n-17.2"}},
                   Row{state_.special_discount_entry("?CBT:PORC_DESCESPECIAL"),
                       Display{"?CBT:IMP_DESCESPECIAL", "", cbt_.imp_descespecial, "n-17.2"}},
                   amount("?CBT:IMP_EXENTO", "Exento:", cbt_.imp_exento),
                   amount("?CBT:IMP_NOGRAVADO", "No Gravado:", cbt_.imp_nogravado),
               }}
      .named("?GIMPEXE");
}

ui::Layout InvoiceAmounts::taxed_amounts() {
  struct RateFields {
    std::string suffix;
    Variable percent;
    Variable net;
    Variable vat;
  };
  const std::array rates{RateFields{"", cbt_.porc_iva, cbt_.imp_gravado, cbt_.imp_iva},
                         RateFields{"2", cbt_.porc_iva2, cbt_.imp_gravado2, cbt_.imp_iva2},
                         RateFields{"3", cbt_.porc_iva3, cbt_.imp_gravado3, cbt_.imp_iva3}};
  Form table;
  for (int n = 0; const RateFields& rate : rates) {
    table.add(amount("?CBT:PORC_IVA" + rate.suffix, "% IVA:", rate.percent).width(6));
    table.add(amount("?CBT:IMP_GRAVADO" + rate.suffix, "Gravado:", rate.net, [this, n] {
                derive_vat_from_net(cbt_, n);
              }).width(13));
    table.add(
        amount("?CBT:IMP_IVA" + rate.suffix, "IVA:", rate.vat, [this, n] { derive_net_from_vat(cbt_, n); }).width(13));
    table.add(amount(concat("?LOC:IMP_IVA", n + 1), "Importe C/Iva:", state_.voucher.amounts.imp_con_iva[n]).width(13));
    ++n;
  }
  const CbtesTipos& type = state_.voucher.type;
  return Group{"Importes gravados", table.columns(4), Stretch{}}.named("?GGRAVADO").stretch().enabled_when([&type] {
    return type.letra == "A" || type.flag_items_req == 0;
  });
}

ui::Layout InvoiceAmounts::perceptions() {
  return Group{
      "Percepciones y Retenciones", perceptions_.list(),
      Row{perceptions_.buttons(),
          Button{"?CALCRET", "Cálculo Automático de Percepciones", [this] { state_.calcular_percepciones(); }}.icon(
              Icon::calculate),
          Stretch{}, Display{"?CBT:IMP_PERCEP", "Total Percepciones + Retenciones:", cbt_.imp_percep, "n-17.2"}},
      Check{"?LOC:NORECALCULARRETENCION", "No Recalcular Percepciones en  forma Automática",
            state_.no_recalcular_retencion}}
      .named("?GBRETEN");
}

}  // namespace zelvor::sales
