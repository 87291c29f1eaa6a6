#pragma once

#include "db/condition.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {

// The types that commit an order, and of them those that are no billing order.
inline Condition of_order_class() { return col(&CbtesTipos::compromete_pedido).in({1, -1}); }
inline Condition of_order_class_alone() {
  return of_order_class() && col(&CbtesTipos::compromete_orden_facturacion) == 0;
}

inline constexpr const char* order_form = "PEDIDOS:FICHA";

}  // namespace zelvor::sales
