#include "sales/voucher_forms/voucher_footer.h"

namespace zelvor::sales {

ui::Layout voucher_footer(ProcedureWindow& form, Cbtes& cbt, Variable imprimir, std::function<bool()> takes_cash,
                          FooterActions actions, FooterOptions options) {
  const bool viewing = form.is_viewing();
  std::vector<ui::Control> footer{
      Display{"?CBT:IMP_TOTAL", "Total:", cbt.imp_total, "n-17.2"}.emphasized(),
      Display{"?LOC:MONEDA", "", cbt.id_moneda}.width(4),
      Button{"?RECALCULARTOTALES", "Recalcular T&otales", std::move(actions.recalculate)}.icon(Icon::calculate),
      Stretch{},
      Check{"?LOC:IMPRIMIR", "I&mprimir Cbte.", imprimir},
  };
  if (!options.counter) {
    footer.push_back(Button{"?ACEPEFE", "Aceptar en &Efectivo", std::move(actions.accept_in_cash)}
                         .icon(Icon::cash)
                         .visible_when(takes_cash));
    footer.push_back(Button{"?ACEPTAR", "Aceptar con &Tarjeta", std::move(actions.accept_with_card)}
                         .icon(Icon::card)
                         .visible_when(takes_cash));
    footer.push_back(form.form_ok_button());
  } else {
    footer.push_back(Button{"?ACEPEFE", "Aceptar en Efectivo [F8]", std::move(actions.accept_in_cash)}
                         .icon(Icon::cash)
                         .key(keys::f(8))
                         .tip("Presione [F8] para Aceptar en Efectivo")
                         .visible_when(takes_cash));
    footer.push_back(
        Button{"?TARJETA", "Aceptar con &Tarjeta", std::move(actions.accept_with_card)}.icon(Icon::card).hide(viewing));
    footer.push_back(Button{"?REMITIR", "&Generar Remito", std::move(actions.make_delivery_note)}
                         .icon(Icon::document)
                         .hide(viewing));
    footer.push_back(form.ok_button("?OK", "Aceptar [F10]").key(keys::f(10)).hide(viewing));
  }
  footer.push_back(form.cancel_button("?CANCEL", viewing ? "Cerrar" : "Cancelar"));
  return Row{std::move(footer)};
}

}  // namespace zelvor::sales
