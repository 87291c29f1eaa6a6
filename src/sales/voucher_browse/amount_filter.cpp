/*
 * Builds the entries for two bounds of a voucher's total and hands the resulting condition, with
 * its wording, to the callback received at construction; the bounds are members, so apply_button()
 * on another tab uses what was typed in controls().
 */
#include "sales/voucher_browse/amount_filter.h"

#include "runtime/concat.h"
#include "sales/voucher_browse/voucher_tabs.h"

namespace zelvor::sales {

using namespace ui::layout;

ui::Control AmountFilter::controls() {
  constexpr int width = 13;
  return Row{Entry{"?LOC:IMPORTE_DESDE", " Importes Desde:", desde_, "n-17.2"}.width(width),
             Entry{"?LOC:IMPORTE_HASTA", "Hasta:", hasta_, "n-17.2"}.width(width),
             Button{"?APLICARFILTROIMPORTES", "Aplicar ", [this] { apply(false); }}.icon(ui::Icon::filter),
             Button{"?APLICARFILTROIMPORTES:2", "Solo Pendientes", [this] { apply(true); }},
             Button{"?LIMPIARFILTROS", "Limpiar Filtro", clear_}};
}

ui::Control AmountFilter::apply_button() {
  return Button{"?BUTTON27", "Aplicar Filtro Importes", [this] { apply(false); }}.icon(ui::Icon::filter);
}

void AmountFilter::apply(bool only_pending) {
  // The flag picks both the pending test and the words for it, so the two must change together.
  apply_(col(&Cbtes::imp_total).between(desde_, hasta_) && only_if(only_pending, is_pending()),
         concat(only_pending ? "Solo pendientes con importes de " : "Solo importes de ", show(desde_, "n-17.2"), " a ",
                show(hasta_, "n-17.2"), "."));
}

}  // namespace zelvor::sales
