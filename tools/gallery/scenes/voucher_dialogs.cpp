/*
 * Builds the gallery scenes for the dialogs that help to fill in a voucher. Each dialog finds its
 * input in its own place: the handover, an argument or a list kept in the context's state.
 * with_selection wraps the dialogs that work on order lines and fills their list before it runs
 * them.
 */
#include "gallery/scene.h"
#include "sales/voucher_dialogs/barcode_entry.h"
#include "sales/voucher_dialogs/customer_statistics.h"
#include "sales/voucher_dialogs/generic_breakdown.h"
#include "sales/voucher_dialogs/item_complements.h"
#include "sales/voucher_dialogs/items_preview.h"
#include "sales/voucher_dialogs/voucher_picker.h"
#include "suite/data/pending_units.h"
#include "tables/productos.h"

namespace zelvor::gallery {
namespace {

constexpr int ferreteria_del_sur = 2;

// Opens a dialog over some lines of an order.
Opening with_selection(Opening dialog) {
  // The dialog is captured by copy, since the opening runs after with_selection has returned.
  return [dialog](Context& context) {
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // other two are converted to it. One scene clicks row 2, so adding or reordering lines can
    // change what it selects.
    for (const auto& [id, cantidad] : {std::pair{"TOR-10", 120}, {"TAC-08", 1500}, {"MOT-05", 4}}) {
      const Productos pro = context.sql.find_or_blank<Productos>(id);
      // Description and price come from the product's record, so the lines follow the database.
      // The amount is price times quantity: at a price of 10, the 120 units of TOR-10 would give
      // 1200.
      context.state<sales::GqDetalle>().push_back({.id_producto = id,
                                                   .descripcion_producto = pro.descripcion_detallada,
                                                   .cantidad = cantidad,
                                                   .fecha = today(),
                                                   .id_tipo_cbte = "PED",
                                                   .cbte_nro = 41,
                                                   .destinatario = "Ferretería del Sur",
                                                   .precio = pro.precio_gravado,
                                                   .precio_grav = pro.precio_gravado,
                                                   .imp_gravado = pro.precio_gravado * cantidad});
    }
    dialog(context);
  };
}

const Scenes scenes{
    {"CLIENTES:ESTADISTICA",
     [](Context& context) {
       // This dialog is called without a customer argument, so the number has to be in the
       // handover beforehand.
       context.handover.id_cliente = ferreteria_del_sur;
       sales::clientes_estadistica(context);
     }},
    {"CBTES3:SELECCIONAR", [](Context& context) { sales::pick_customer_voucher(context, ferreteria_del_sur); }},
    {"PROD:COMPL:AGREGAR", sales::prod_compl_agregar},
    {"PEDIDOS:VISTA_PREVIA_FACTURA", with_selection(sales::pedidos_vista_previa_factura), {type("6\n")}},
    {"FACT:INGRESO_COD_BARRAS",
     [](Context& context) {
       context.state<suite::GqUbicacion>() = {{{"TOR-10", 2}, {"MOT-05", 1}}};
       sales::fact_ingreso_cod_barras(context);
     },
     {type("2000000000015\nMOT-05\n123\n"), key(ui::keys::enter), type("TOR-10\n")}},
    {"PRODUCTOS:DESGLOSAR_GENERICOS",
     with_selection(sales::productos_desglosar_genericos),
     {click_row("?DETALLE", 2), type("5\n")}},
};

}  // namespace
}  // namespace zelvor::gallery
