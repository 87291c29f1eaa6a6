/*
 * Works out prices, stock and identities of products straight from the tables. A price goes
 * through list_row, then falls back to the product's own row, and only produc_precio converts it
 * to another currency. Stock and order reservations share one summing statement and differ in the
 * expression summed and the conditions added to it. Nothing is cached here, so each call queries
 * the database again.
 */
#include "suite/data/products.h"

#include <algorithm>
#include <vector>

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/currencies.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_tipos.h"
#include "tables/prod_listas_precios_items.h"
#include "tables/productos.h"
#include "tables/productos_cbarras.h"

namespace zelvor::suite {
namespace {

// A list number of 0 means no list. The two lists treat a price of 0 differently: in the
// customer's list it is a real price and ends the search, in the voucher's list it counts as no
// row, so the caller goes on to the product's own price.
std::optional<ProdListasPreciosItems> list_row(db::Sql& sql, std::string_view product, PriceLists lists) {
  if (lists.customer_list != 0) {
    if (auto row = sql.find<ProdListasPreciosItems>(lists.customer_list, product)) return row;
  }
  if (lists.list == 0) return std::nullopt;
  auto row = sql.find<ProdListasPreciosItems>(lists.list, product);
  return row && !row->precio.is_zero() ? row : std::nullopt;
}

// The outer joins make the engine start from the product's lines, whatever it believes of the other indexes.
Decimal sum_of_lines(Context& context, std::string_view expression, std::string_view product, Date date,
                     const Condition& which) {
  // The values travel inside the condition in the order of its placeholders. The expression is
  // pasted into the statement as text, so it has to be a constant of the code, as both callers
  // pass.
  const Condition where =
      col(&CbtesItems::id_producto) == product && only_if(!date.empty(), col(&Cbtes::fecha_d) <= date) && which;
  const std::string statement = concat("select sum(", expression,
                                       ") from cbtes_items "
                                       "left join cbtes on cbtes.id_trans = cbtes_items.id_trans "
                                       "left join cbtes_tipos on cbtes_tipos.id_tipo_cbte = cbtes.id_tipo_cbte where ",
                                       where.sql);
  // A sum without grouping answers one row even when no line matches, so at(0).at(0) exists for a
  // product without movements.
  return context.sql.run(statement, where.values).rows.at(0).at(0).decimal();
}

}  // namespace

ListPrice price_as_listed(Context& context, const Productos& product, PriceLists lists) {
  if (const auto row = list_row(context.sql, product.id_producto, lists)) {
    return {row->precio, row->bonificacion, row->id_moneda};
  }
  // The product's own price carries no discount; only a list row brings one.
  return {product.precio_gravado, 0, product.id_moneda};
}

ListPrice produc_precio(Context& context, std::string_view product, PriceLists lists, std::string_view currency) {
  const std::optional<Productos> pro = context.sql.find<Productos>(product);
  if (!pro) return {};
  const ListPrice listed = price_as_listed(context, *pro, lists);
  // Only the price is converted. The discount is a percentage, so it holds in either currency.
  return {at_current_rates(context, listed.precio, listed.id_moneda, currency), listed.bonif, currency};
}

Price produc_precio_lista(Context& context, int list, std::string_view product) {
  db::Sql& sql = context.sql;
  return sql.value<Price>(sql.dialect().select_function("QF_Produc_Precio_Lista", 3), list, trim(product), today());
}

// Builds one select with a function call per product, as its columns. For 20 products it runs two
// statements, of 16 and 4 calls. An empty set runs none and gives an empty map.
std::map<std::string, Price> list_prices(Context& context, int list, const std::set<std::string>& products) {
  constexpr std::size_t most_at_once = 16;
  db::Sql& sql = context.sql;
  const std::string call = sql.dialect().function_call("QF_Produc_Precio_Lista", 3);
  // Read once, so that all the batches ask for the same day even if midnight passes between them.
  const Date day = today();
  std::map<std::string, Price> prices;
  std::vector<std::string> pending(products.begin(), products.end());
  for (std::size_t first = 0; first < pending.size(); first += most_at_once) {
    const std::size_t count = std::min(most_at_once, pending.size() - first);
    std::vector<std::string> calls(count, call);
    Values arguments;
    for (std::size_t i = first; i < first + count; ++i) {
      // Three arguments per call, in the order of the function's parameters; the calls stand in
      // the order of pending, and the answer is read back by that position.
      arguments.insert(arguments.end(), {Value(list), Value(trim(pending[i])), Value(day)});
    }
    const db::Rows answer = sql.run(sql.dialect().select_expression(join(calls, ", ")), arguments).rows;
    // The single row has one column per call, so column i belongs to pending[first + i]. The key
    // is the id as the caller gave it, not the trimmed one that was sent.
    for (std::size_t i = 0; i < count; ++i) prices[pending[first + i]] = answer.at(0).at(i).as<Price>();
  }
  return prices;
}

Decimal produc_stock(Context& context, std::string_view product, Date date) {
  return produc_stock_deposito(context, product, date, "", "");
}

Decimal produc_stock_deposito(Context& context, std::string_view product, Date date, std::string_view physical,
                              std::string_view logical) {
  // The voucher type's factor gives the direction and weight of a line: a quantity of 5 counts as
  // +5 under factor 1, as -5 under -1 and not at all under 0.
  return sum_of_lines(context, "cbtes_items.cantidad * cbtes_tipos.compromete_stock", product, date,
                      col(&CbtesItems::flag_qa) == "A" && not_in_void_state(col(&Cbtes::id_estado_cbte)) &&
                          only_if(!trim(physical).empty(), col(&Cbtes::id_dep_fisico) == physical) &&
                          only_if(!trim(logical).empty(), col(&Cbtes::id_dep_logico) == logical));
}

Decimal produc_stock_reserva_ped(Context& context, std::string_view product, Date date, int except_id_trans) {
  // Sums what remains of each line rather than its full quantity, so an order for 10 with 4
  // remaining reserves 4.
  return sum_of_lines(context, "cbtes_items.cantidad_saldo", product, date,
                      col(&CbtesTipos::compromete_pedido) != 0 && col(&Cbtes::id_trans) != except_id_trans &&
                          in_open_state(col(&Cbtes::id_estado_cbte)));
}

// The id is tried before the barcode, so a text that is one product's id and another's barcode
// names the first. Blank text finds nothing without a query, and so does a barcode whose product
// does not exist, after both lookups.
std::optional<Productos> product_by_code(Context& context, std::string_view code) {
  const std::string text = trim(code);
  if (text.empty()) return std::nullopt;
  if (auto pro = context.sql.find<Productos>(text)) return pro;
  const auto barcode = context.sql.find<ProductosCbarras>(text);
  if (!barcode) return std::nullopt;
  return context.sql.find<Productos>(barcode->id_producto);
}

std::optional<std::string> produc_buscarcod(Context& context, std::string_view code) {
  const std::optional<Productos> product = product_by_code(context, code);
  if (!product) return std::nullopt;
  return product->id_producto;
}

}  // namespace zelvor::suite
