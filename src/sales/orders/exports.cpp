/*
 * Enters the order procedures in the suite's catalogue under the names that callers use, as
 * order_approval.cpp does with context.call("PEDIDO:IMPRIMIR"). Three of them also get a caption
 * under the area "P&edidos"; the others are reached by name alone.
 */
#include "sales/orders/exports.h"

#include <string>

#include "sales/orders/item_observation.h"
#include "sales/orders/order_approval.h"
#include "sales/orders/order_copy.h"
#include "sales/orders/order_follow_up.h"
#include "sales/orders/order_form.h"
#include "sales/orders/order_fulfilment.h"
#include "sales/orders/order_picker.h"
#include "sales/orders/orders_browse.h"
#include "suite/sales_reports/order_prints.h"

namespace zelvor::sales {

void export_orders(suite::Catalogue& catalogue) {
  const std::string area = "P&edidos";
  catalogue.add("PEDIDOS", pedidos, {area, "&Pedidos"});
  catalogue.add("PEDIDOS:CONFIRMAR", pedidos_confirmar, {area, "Pedidos pendientes de &aprobación"});
  catalogue.add("PEDIDOS:FICHA", pedidos_ficha);
  catalogue.add("PEDIDOS:FICHA:PARAM", pedidos_ficha_param);
  catalogue.add("PEDIDO:IMPRIMIR", suite::pedido_imprimir);
  catalogue.add("FACTURAS:PROF:IMPRIMIR:PDF", suite::facturas_prof_imprimir_pdf);
  catalogue.add("PEDIDO:COPIAR", pedido_copiar);
  catalogue.add("PEDIDO:REEMPLAZAR", pedido_reemplazar);
  catalogue.add("PEDIDOS:ACTUALIZAR:FICHA", pedidos_actualizar_ficha);
  // The variant on the buffer is the one entered, since cbtes_items_observa_ficha() needs a line
  // as well as the context. A caller must have the line in the context's CBTES_ITEMS record first.
  catalogue.add("CBTES_ITEMS_OBSERVA:FICHA", cbtes_items_observa_ficha_on_buffer);
  catalogue.add("CBTES:SELECCIONAR:PEDIDOS", cbtes_seleccionar_pedidos);
  catalogue.add("PEDIDOS:FACTURAR", pedidos_facturar, {area, "&Generación de remitos y facturación de pedidos"});
  catalogue.add("PEDIDOS:SELECCIONAR:ITEMS", pedidos_seleccionar_items);
}

}  // namespace zelvor::sales
