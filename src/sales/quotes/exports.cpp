#include "sales/quotes/exports.h"

#include <string>

#include "sales/quotes/quote_approval.h"
#include "sales/quotes/quote_class.h"
#include "sales/quotes/quote_form.h"
#include "sales/quotes/quote_lines.h"
#include "sales/quotes/quotes_browse.h"
#include "sales/quotes/quotes_to_orders.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "suite/sales_reports/pending_notes_report.h"
#include "suite/sales_reports/quote_prints.h"

namespace zelvor::sales {
namespace {

// PRESUPUESTOS:FICHA:PARAM, for the suite's other modules, is the delivery notes' opener under the quotes' name: the
// delivery-note form on the voucher of that id, or on a new note for 0.
void presupuestos_ficha_param(suite::Context& context, const std::string& id_trans) {
  context.call("REMITOS:FICHA:PARAM", {id_trans});
}

// The report as the host starts it, of every quote.
void presupuestos_pen_rpt_of_all(suite::Context& context) {
  suite::presupuestos_pen_rpt(context, of_quote_class() && of_business_unit(context));
}

}  // namespace

void export_quotes(suite::Catalogue& catalogue) {
  const std::string area = "Pre&supuestos";
  catalogue.add("PRESUPUESTOS", presupuestos, {area, "&Presupuestos"});
  catalogue.add("PRESUPUESTO:NUEVO", presupuesto_nuevo, {area, "&Nuevo presupuesto"});
  catalogue.add("PRESUPUESTOS:CONFIRMAR", presupuestos_confirmar, {area, "Presupuestos a &confirmar"});
  catalogue.add("PEDIDOS:GENERAR", pedidos_generar, {area, "&Generación de pedidos desde presupuestos"});
  catalogue.add("PRESUPUESTOS:FICHA", presupuestos_ficha);
  catalogue.add("PRESUP:CONFIRMAR:ITEMS", presup_confirmar_items);
  catalogue.add("PRESUP:SELECCIONAR:ITEMS", presup_seleccionar_items);
  catalogue.add("PRESUPUESTOS:FICHA:PARAM", presupuestos_ficha_param);
  catalogue.add("PRESUP:IMPRIMIR", suite::presup_imprimir);
  catalogue.add("PRESUPUESTOS:PEN:RPT", presupuestos_pen_rpt_of_all);
  catalogue.add("CBTES:SELECCIONAR:PRESUPUESTOS", leave_picked_quote);
}

}  // namespace zelvor::sales
