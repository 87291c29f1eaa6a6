#include "sales/orders/exports.h"

#include "sales/orders/item_observation.h"
#include "sales/orders/order_copy.h"
#include "sales/orders/order_follow_up.h"
#include "sales/orders/order_picker.h"

namespace zelvor::sales {

void export_orders(suite::Catalogue& catalogue) {
  catalogue.add("PEDIDO:COPIAR", pedido_copiar);
  catalogue.add("PEDIDO:REEMPLAZAR", pedido_reemplazar);
  catalogue.add("PEDIDOS:ACTUALIZAR:FICHA", pedidos_actualizar_ficha);
  catalogue.add("CBTES_ITEMS_OBSERVA:FICHA", cbtes_items_observa_ficha_on_buffer);
  catalogue.add("CBTES:SELECCIONAR:PEDIDOS", cbtes_seleccionar_pedidos);
}

}  // namespace zelvor::sales
