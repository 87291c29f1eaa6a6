#include "sales/orders/exports.h"

#include "sales/orders/order_copy.h"

namespace zelvor::sales {

void export_orders(suite::Catalogue& catalogue) {
  catalogue.add("PEDIDO:COPIAR", pedido_copiar);
  catalogue.add("PEDIDO:REEMPLAZAR", pedido_reemplazar);
}

}  // namespace zelvor::sales
