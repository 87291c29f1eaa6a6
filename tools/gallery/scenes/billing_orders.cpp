/*
 * Opens the billing-order windows with open orders already tagged, or from the menu with a press
 * that tags them. The lambdas put their input in the context first and call the procedure by name
 * last, because the called window has nothing else to start from.
 */
#include "gallery/scene.h"
#include "suite/data/tags.h"
#include "tables/cbtes.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

// The builder's open orders, tagged as the generation leaves them for the billing order.
void tag_open_orders(Context& context) {
  // The fixed order by id_trans makes the tagging sequence the same on each run.
  for (const auto& row : context.sql.rows("select id_trans from cbtes where id_tipo_cbte = 'PED' and id_estado_cbte in "
                                          "(1, 4) and id_cliente = 2 order by id_trans")) {
    tagged_vouchers(context).tag(row.front().as<int>());
  }
}

const Scenes scenes{
    {"ordenes-factura-ficha",
     [](Context& context) {
       tag_open_orders(context);
       Cbtes& cbt = context.record<Cbtes>();
       // cbt refers to the context's own record, so it is emptied before the customer is set and
       // nothing from earlier use reaches the form.
       cbt = Cbtes{};
       cbt.id_cliente = 2;
       context.handover.evento = e_Ped_Remitir;
       context.request = InsertRecord;
       context.call("ORDENES_FACTURA:FICHA");
     },
     {}},
    {"ord-fact-seleccionar-items",
     [](Context& context) {
       tag_open_orders(context);
       context.call("ORD_FACT:SELECCIONAR:ITEMS");
     },
     {click_row("?DETALLE", 1), press("?MARCAR"), type("\n")}},
    {"ordenes-facturacion-generar", from_menu("ORDENES_FACTURACION:GENERAR"), {press("?TAGALL")}},
};

}  // namespace
}  // namespace zelvor::gallery
