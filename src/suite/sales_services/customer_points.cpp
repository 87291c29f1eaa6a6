#include "suite/sales_services/customer_points.h"

#include <algorithm>

#include "suite/data/constants.h"
#include "suite/data/context.h"

namespace zelvor::suite {

std::vector<std::string> points_products(Context& context) {
  std::vector<std::string> products;
  for (const char* parameter : {"Gen_Prod_Bonif", "Gen_Prod_Bonif_T2"}) {
    if (std::string product = context.param_text(parameter); !product.empty()) products.push_back(std::move(product));
  }
  return products;
}

Decimal clientes_ptos_millas_calcular(Context& context, int id_cliente, Date date) {
  std::vector<std::string> spending = points_products(context);
  // An empty code is no product's, so the statement keeps its shape.
  spending.resize(2);
  const auto points = context.sql.value<Decimal>(
      "select sum(t.compromete_factura * case when i.id_producto in (?, ?) then i.imp_final * c.cotizacion"
      " else i.millas end)"
      " from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
      " join cbtes_items i on i.id_trans = c.id_trans"
      " where c.id_cliente = ? and t.compromete_factura in (1, -1) and c.id_estado_cbte not in (?, ?)"
      " and c.fecha < ?",
      spending[0], spending[1], id_cliente, Est_Cbte_Nuevo, Est_Cbte_Anulado, date + 1);
  // Points are whole: a part of one is not yet earned.
  return std::max(Decimal(0), points.truncated());
}

}  // namespace zelvor::suite
