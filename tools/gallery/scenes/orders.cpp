/*
 * Shows orders from entry to fulfilment: the follow-up form, the prints, the browses and the item
 * selection. Helpers find a fitting order by query when a scene opens, and openings then hand it
 * over through the context or as an argument. Scenes that need tagged orders tag them before they
 * call the procedure.
 */
#include "gallery/scene.h"
#include "suite/data/tags.h"
#include "suite/sales_reports/order_prints.h"
#include "suite/sales_reports/pending_notes_report.h"
#include "tables/cbtes.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

// The builder's order of today, whose tool boxes are composed.
int composed_order(Context& context) {
  return context.sql.value<int>("select max(id_trans) from cbtes where id_tipo_cbte = 'PED' and id_cliente = 2");
}

// The request is captured, but the order is looked up inside the lambda, because the database is
// reached through the context and there is none while the table of scenes is built.
Opening follow_up(Request request) {
  return [request](Context& context) {
    // The procedure is called by name without arguments, so both the order and the request have to
    // be in the context before the call.
    context.handover.id_trans = composed_order(context);
    context.request = request;
    context.call("PEDIDOS:ACTUALIZAR:FICHA");
  };
}

// One that went out in part, with lots.
int delivered_order(Context& context) {
  // Goes from the order through cbtes_aplica to the lines applied to it, and accepts the order if
  // one of those lines has a lot. With exists, several such lines still count the order once, and
  // max takes the latest.
  return context.sql.value<int>(
      "select max(c.id_trans) from cbtes c where c.id_tipo_cbte = 'PED' and c.id_estado_cbte = 4 and exists "
      "(select 1 from cbtes_aplica a join cbtes_items i on i.id_trans = a.id_trans_d and i.item = a.item_d "
      "where a.id_trans = c.id_trans and i.lote <> '')");
}

// The open orders, tagged as the fulfilment browse leaves them for the item selection.
void tag_open_orders(Context& context) {
  // Limited to customer 2 and states 1 and 4, so other customers' orders don't get into the
  // selection. The order by keeps the rows in the same sequence for the scene that clicks on one
  // of them.
  for (const auto& row : context.sql.rows("select id_trans from cbtes where id_tipo_cbte = 'PED' and id_estado_cbte in "
                                          "(1, 4) and id_cliente = 2 order by id_trans")) {
    tagged_vouchers(context).tag(row.front().as<int>());
  }
}

// Adapts a print function that takes a voucher id. Inside, print is the parameter and not this
// function, and it is captured by value as a pointer.
Opening print(void (*print)(Context&, int)) {
  return [print](Context& context) { print(context, composed_order(context)); };
}

const Scenes scenes{
    {"pedidos-actualizar-ficha", follow_up(ChangeRecord), {choose("?CURRENTTAB", 1)}},
    {"pedidos-actualizar-ficha-ver", follow_up(ViewRecord), {press("?VER_OBSERVA")}},
    {"cbtes-items-observa-ficha", follow_up(ChangeRecord), {click_row("?LIST:2", 2), press("?CHANGE:2")}},
    {"cbtes-items-comp-ficha", follow_up(ChangeRecord), {click_row("?LIST:2", 3), press("?CHANGE")}},
    {"pedidos-generar-composicion", follow_up(ChangeRecord), {press("?BUTTON9:2")}},
    {"cbtes-seleccionar-pedidos",
     [](Context& context) {
       // The request tells the browse that it is opened to select, and the 2 passed to the call is
       // its argument.
       context.request = SelectRecord;
       context.call("CBTES:SELECCIONAR:PEDIDOS", {2});
     },
     {}},
    {"pedido-imprimir", print(pedido_imprimir), {}},
    {"pedido-proforma-pdf", print(facturas_prof_imprimir_pdf), {}},
    {"pedido-lotes",
     [](Context& context) { pedido_lotes_rpt(context, context.sql.find<Cbtes>(delivered_order(context)).value()); },
     {}},
    {"pedidos-pendientes", [](Context& context) { pedidos_pen_rpt(context, col(&Cbtes::id_tipo_cbte) == "PED"); }, {}},
    {"pedidos", from_menu("PEDIDOS"), {choose("?CURRENTTAB", 10)}},
    {"pedidos-suspender", from_menu("PEDIDOS"), {press("?SUSPENDER")}},
    {"pedidos-volver-pendiente", from_menu("PEDIDOS"), {press("?VOLVERPENDIENTE")}},
    {"pedidos-confirmar", from_menu("PEDIDOS:CONFIRMAR"), {press("?TAGONE")}},
    {"pedidos-confirmar-credito", from_menu("PEDIDOS:CONFIRMAR"), {press("?TAGALL"), press("?APROBAR"), answer("Si")}},
    {"pedidos-facturar", from_menu("PEDIDOS:FACTURAR"), {press("?TAGALL")}},
    {"PEDIDOS:SELECCIONAR:ITEMS",
     [](Context& context) {
       // Has to come before the call, since the item selection is given no arguments and works
       // from the tagged orders.
       tag_open_orders(context);
       context.call("PEDIDOS:SELECCIONAR:ITEMS");
     },
     {click_row("?DETALLE", 1), press("?BUTTON3"), type("\n")}},
    {"pedidos-confirmar-por-entrega", from_menu("PEDIDOS:CONFIRMAR"), {choose("?CURRENTTAB", 7)}},
};

}  // namespace
}  // namespace zelvor::gallery
