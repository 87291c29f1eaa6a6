#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "sales/delivery_notes/item_lines.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// A line of an order with what is still to be delivered of it. Marked 2 once voided.
struct OrderedLine : ItemLine {
  Price precio;
};

struct OrderedSearch : ItemSearch {
  enum By { family, customer, type, branch, supplier };
  By by = family;
  int sucursal_cliente = 0;
  int id_proveedor = 0;
};

// The open lines of orders that are neither fulfilled, void nor suspended, by product.
std::vector<OrderedLine> ordered_lines(db::Sql& sql, const OrderedSearch& search);

// What is left of the product once the pending orders are delivered, with what is on order.
Decimal projected_stock(suite::Context& context, const std::string& id_producto);

// Voids what is open of the marked lines, of orders only, in one transaction: a line that nothing was delivered of
// goes, any other keeps what was delivered. Marks them voided. Throws Error, and changes nothing, when that fails.
void void_ordered_lines(db::Sql& sql, std::vector<OrderedLine>& rows);

// CONSULTA:ITEMS:PEDIDOS.
void consulta_items_pedidos(suite::Context& context);

}  // namespace zelvor::sales
