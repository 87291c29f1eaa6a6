#include "sales/orders/exports.h"

#include "sales/orders/order_form.h"

namespace zelvor::sales {

void export_orders(suite::Catalogue& catalogue) {
  catalogue.add("PEDIDOS:FICHA", pedidos_ficha);
  catalogue.add("PEDIDOS:FICHA:PARAM", pedidos_ficha_param);
}

}  // namespace zelvor::sales
