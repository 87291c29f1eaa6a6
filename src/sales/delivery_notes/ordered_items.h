#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// A line of an order with what is still to be delivered of it.
struct OrderedLine {
  // Marked, or voided here.
  LineMark tag = LineMark::unmarked;
  std::string id_producto;
  std::string analisis;
  decltype(CbtesItems::cantidad_saldo) cantidad;
  std::string descripcion_producto;
  Date fecha;
  std::string id_tipo_cbte;
  int cbte_nro = 0;
  std::string destinatario;
  std::string obervacion;
  std::string nota1;
  std::string nota2;
  int id_trans = 0;
  int reng = 0;
  // The customer's id, or on the tabs by family and by type the customer's code in the suite before this one.
  std::string cod_ant;
  Price precio;
};

struct OrderedSearch {
  enum By { family, customer, type, branch, supplier };
  By by = family;
  // Empty: from the first.
  Date desde;
  Date hasta;
  int flia_prod = 0;
  int id_cliente = 0;
  std::string id_tipo_cbte;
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
