/*
 * Enters the billing-order procedures in the catalogue under the names by which other windows open
 * them. Those given an area and a caption have a menu entry as well.
 */
#include "sales/billing_orders/exports.h"

#include <string>

#include "sales/billing_orders/billing_item_selection.h"
#include "sales/billing_orders/billing_order_form.h"
#include "sales/billing_orders/billing_orders_browse.h"
#include "sales/billing_orders/pending_orders.h"

namespace zelvor::sales {

void export_billing_orders(suite::Catalogue& catalogue) {
  const std::string area = "P&edidos";
  catalogue.add("ORDENES_FACTURA:FICHA", ordenes_factura_ficha);
  catalogue.add("ORDENES_FACTURACION", ordenes_facturacion, {area, "Ordenes de &Facturación"});
  catalogue.add("ORDENES_FACTURACION:GENERAR", ordenes_facturacion_generar,
                {area, "Ge&neración de Ordenes de Facturación"});
  // Has no menu entry: the pending orders window calls it by exactly this name and reads its
  // result from the context.
  catalogue.add("ORD_FACT:SELECCIONAR:ITEMS", ord_fact_seleccionar_items);
  catalogue.add("ORDENES_FACTURACION:FACTURAR", ordenes_facturacion_facturar,
                {area, "Ordenes de Facturación Pen&dientes"});
}

}  // namespace zelvor::sales
