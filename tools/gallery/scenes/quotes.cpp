/*
 * Builds the gallery scenes for quotes, each a name, an opening that prepares the context and
 * calls a window, and the steps to play on it. The openings find their vouchers by query, so they
 * depend on what the database holds. What a window needs reaches it through the context as a
 * record, a request or tagged vouchers, or else as an argument, and it has to be in place before
 * the call.
 */
#include "gallery/scene.h"
#include "suite/data/tags.h"
#include "suite/sales_reports/pending_notes_report.h"
#include "suite/sales_reports/quote_prints.h"
#include "tables/cbtes.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

// Today's quote that also quotes a machine at the reduced rate.
int two_rate_quote(Context& context) {
  // Tests only for an item at 10.5; the quote's date and its second rate are up to the data. min()
  // reduces several matches to the lowest id, so repeated runs on the same data pick the same
  // quote.
  return context.sql.value<int>(
      "select min(c.id_trans) from cbtes c where c.id_tipo_cbte = 'PRE' and c.id_estado_cbte = 5 and exists "
      "(select 1 from cbtes_items i where i.id_trans = c.id_trans and i.porc_iva = 10.5)");
}

// A new quote for the builder: two lines at two rates.
std::vector<Step> new_quote() {
  // The first text names no control, so it depends on where the focus is when the window opens.
  // Each line is closed with ?OK before ?AGREGAR starts the next.
  return {type("constructora\n"),
          press("?AGREGAR"),
          type("?CBTI:ID_PRODUCTO", "TOR-08\t"),
          type("?CBTI:CANTIDAD", "100\t"),
          press("?OK"),
          press("?AGREGAR"),
          type("?CBTI:ID_PRODUCTO", "AMO-115\t"),
          type("?CBTI:CANTIDAD", "2\t"),
          press("?OK")};
}

const Scenes scenes{
    {"presupuesto-nuevo", from_menu("PRESUPUESTO:NUEVO"), new_quote()},
    {"presupuestos-ficha",
     [](Context& context) {
       // Only the id is filled in; the other fields keep their defaults.
       context.record<Cbtes>() = {.id_trans = two_rate_quote(context)};
       context.request = ChangeRecord;
       context.call("PRESUPUESTOS:FICHA");
     },
     {choose("?SHEET1", 1)}},
    {"presup-imprimir", [](Context& context) { presup_imprimir(context, two_rate_quote(context)); }, {}},
    {"presupuestos-pendientes",
     [](Context& context) { presupuestos_pen_rpt(context, col(&Cbtes::id_tipo_cbte) == "PRE"); },
     {}},
    {"presup-confirmar-items",
     [](Context& context) {
       context.record<Cbtes>() = {.id_trans = two_rate_quote(context)};
       context.call("PRESUP:CONFIRMAR:ITEMS");
     },
     {click_row("?DETALLE", 0), press("?BUTTON3")}},
    {"presup-seleccionar-items",
     [](Context& context) {
       // The descending order makes "first 2" take the two highest ids among quotes in states 1
       // and 4.
       for (const auto& row : context.sql.rows(
                "select first 2 id_trans from cbtes where id_tipo_cbte = 'PRE' and id_estado_cbte in (1, 4) "
                "order by id_trans desc")) {
         tagged_vouchers(context).tag(row.front().as<int>());
       }
       context.call("PRESUP:SELECCIONAR:ITEMS");
     },
     {}},
    {"cbtes-seleccionar-presupuestos",
     [](Context& context) {
       context.request = SelectRecord;
       // Two queries, the inner one first: it finds the quote, then the outer one finds that
       // quote's customer, whose number is the window's argument.
       context.call(
           "CBTES:SELECCIONAR:PRESUPUESTOS",
           {context.sql.value<int>("select id_cliente from cbtes where id_trans = ?", two_rate_quote(context))});
     },
     {}},
    {"pedidos-generar", from_menu("PEDIDOS:GENERAR"), {press("?TAGONE")}},
};

}  // namespace
}  // namespace zelvor::gallery
