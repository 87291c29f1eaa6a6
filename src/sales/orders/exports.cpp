#include "sales/orders/exports.h"

#include <string>

#include "sales/orders/order_approval.h"
#include "sales/orders/orders_browse.h"

namespace zelvor::sales {

void export_orders(suite::Catalogue& catalogue) {
  const std::string area = "P&edidos";
  catalogue.add("PEDIDOS", pedidos, {area, "&Pedidos"});
  catalogue.add("PEDIDOS:CONFIRMAR", pedidos_confirmar, {area, "Pedidos pendientes de &aprobación"});
}

}  // namespace zelvor::sales
