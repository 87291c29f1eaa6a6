/*
 * Builds the gallery scenes for payment values, receipts, invoice items and changes to a voucher.
 * Their openings call the forms directly as functions, mostly on a voucher that last_voucher finds
 * by type and state. The database therefore needs a voucher for each combination used here.
 */
#include "gallery/scene.h"
#include "suite/sales_services/item_form.h"
#include "suite/sales_services/receipt_form.h"
#include "suite/sales_services/voucher_applications.h"
#include "suite/sales_services/voucher_changes.h"
#include "suite/treasury/value_form.h"

namespace zelvor::gallery {
namespace {

Cbtes last_voucher(Context& context, std::string_view type, suite::VoucherState state) {
  // Works in two stages: the query gives the highest id for the type and state, then the record is
  // loaded by that id. The newest voucher is thus the one with the highest id, not the latest
  // date.
  return context.sql.find_or_blank<Cbtes>(context.sql.value<int>(
      "select max(id_trans) from cbtes where id_tipo_cbte = ? and id_estado_cbte = ?", type, state));
}

Cbtes pending_invoice(Context& context) { return last_voucher(context, "FAA", suite::Est_Cbte_Pendiente); }

const Scenes scenes{
    {"valores-ficha",
     [](Context& context) {
       // Starts empty and lives only as long as this call, so nothing entered in the form outlasts
       // the scene.
       suite::PaymentValues values;
       suite::valores_ficha(context, values, {.id_periodo_caja = 1, .importe = 15430.5_d});
     },
     {choose("?VAL:ID_TIPO_VAL", 0), choose("?VAL:ID_MONEDA", 0), choose("?VAL:ID_TIPO_VAL", 1),
      choose("?VAL:ID_TIPO_VAL", 3), choose("?VAL:ID_TIPO_VAL", 4)}},
    {"items-ficha",
     [](Context& context) { suite::facturas_items_ficha(context, pending_invoice(context)); },
     {type("TOR-10\n12\t"), choose("?SHEET", 2), press("?AGREGARDESCUENTO"), type("3\n80\n")}},
    {"recibos-cobrar",
     [](Context& context) {
       // Loaded once, so that the customer and the invoice passed on come from the same row.
       const Cbtes invoice = pending_invoice(context);
       suite::recibos_ficha(context, invoice.id_cliente, invoice.id_trans);
     },
     {press("?VALORES:AGREGAR"), type("5000\n")}},
    {"recibos-ver",
     [](Context& context) {
       suite::recibos_ficha_view(context, last_voucher(context, "REC", suite::Est_Cbte_Cumplido).id_trans);
     }},
    {"cbte-aplicaciones",
     [](Context& context) {
       suite::cbte_aplicaciones(context, last_voucher(context, "FAA", suite::Est_Cbte_Parcial).id_trans);
     }},
    {"cbte-cambiar-numero",
     [](Context& context) { suite::cbte_cambiarnro(context, pending_invoice(context).id_trans); }},
    {"cbte-cambiar-cobrador",
     [](Context& context) { suite::cbte_cambiarcobrador(context, pending_invoice(context).id_trans); }},
};

}  // namespace
}  // namespace zelvor::gallery
