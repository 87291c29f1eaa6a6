/*
 * Checks the options of the price processes and carries out their writes. A failed check throws an
 * Error whose text is meant for the user. Changes to an item or a product lock the stored record,
 * apply the caller's function to what was just read and save the result, with database failures
 * going through skip_row_on_failure. Emptying a list stands apart: it works in pieces, has to be
 * called until it answers true, and reports a failure as an Error.
 */
#include "sales/price_lists/price_writes.h"

#include "runtime/concat.h"
#include "suite/framework/row_walker.h"
#include "suite/stock/price_list.h"

namespace zelvor::sales {

using suite::skip_row_on_failure;

void check_origin(db::Sql& sql, int origin) {
  if (origin == 0) throw Error("Debe indicar la lista de origen.", "Atención");
  if (!sql.exists<ProdListasPrecios>(col(&ProdListasPrecios::id_lista_precio) == origin)) {
    throw Error(concat("La lista de origen ", origin, " no existe."), "Atención");
  }
}

// Only the range is checked. Unlike the origin, the destination need not be on file.
void check_destination(int destination) {
  if (!suite::is_list_id(destination)) {
    throw Error(concat("Debe indicar la lista de destino, con un código de 1 a ", suite::highest_list_id, "."),
                "Atención");
  }
}

void check_origin_and_destination(db::Sql& sql, int origin, int destination) {
  check_origin(sql, origin);
  check_destination(destination);
  if (origin == destination) throw Error("La lista de destino no puede ser la lista de origen.", "Atención");
}

void check_coefficient(const Decimal& coefficient, ZeroCoefficient zero) {
  if (coefficient < 0) throw Error("El coeficiente no puede ser negativo.", "Atención");
  if (coefficient.is_zero() && zero == ZeroCoefficient::refused) {
    throw Error("El coeficiente debe ser mayor que cero: con 1 se copian los mismos precios.", "Atención");
  }
}

bool empty_list(db::Sql& sql, int list) try {
  constexpr int rows_per_piece = 1000;
  const db::Rows piece = sql.rows(
      sql.dialect().first(rows_per_piece,
                          "select id_producto from prod_listas_precios_items where id_lista_precio = ? order by 1"),
      list);
  if (piece.empty()) return true;
  // The piece is sorted by product, so its last code bounds the deletion. A list of 2500 items
  // takes three calls, of 1000, 1000 and 500, and the short third piece answers true. With exactly
  // 2000, the third call finds nothing and answers true.
  sql.remove_where<Item>(col(&Item::id_lista_precio) == list && col(&Item::id_producto) <= piece.back().front());
  return std::ssize(piece) < rows_per_piece;
} catch (const db::DatabaseError& error) {
  throw Error(concat("No se pudo vaciar la lista ", list, ".|", error.what()));
}

void put_item(db::Sql& sql, int list, const std::string& product, const std::function<void(Item&)>& change,
              const ItemFailures& failures) {
  std::optional<Item> stored;
  // An item that another user is changing fails here, not at the update.
  skip_row_on_failure(concat(failures.update, product), [&] { stored = sql.lock<Item>(list, product); });
  // A new item has only its list and product set when `change` gets it. For a stored one `change`
  // sees the current values and may work from them, as the rounding process does.
  Item item = stored.value_or(Item{.id_lista_precio = list, .id_producto = product});
  change(item);
  // Whether the lock found an item decides both the statement and the text of the failure.
  skip_row_on_failure(concat(stored ? failures.update : failures.insert, product),
                      [&] { stored ? sql.update(item) : sql.insert(item); });
}

void put_lasting_price(db::Sql& sql, int list, const Productos& pro, const Decimal& price) {
  constexpr int days_in_force = 1000;
  put_item(sql, list, pro.id_producto, [&](Item& item) {
    item.precio = price;
    item.id_moneda = pro.id_moneda;
    item.fecha_desde_d = {};
    item.fecha_hasta_d = today() + days_in_force;
    item.fecha_hasta_t = Time::midnight();
  });
}

std::optional<Productos> change_product(db::Sql& sql, const std::string& product,
                                        const std::function<void(Productos&)>& change) {
  std::optional<Productos> pro;
  // Lock, change and update share one failure text. For a product that is not on file, `change` is
  // not called and the result stays empty.
  skip_row_on_failure("error al actualizar el producto " + product, [&] {
    pro = sql.lock<Productos>(product);
    if (!pro) return;
    change(*pro);
    sql.update(*pro);
  });
  return pro;
}

void take_default_price(Productos& product, const Item& item) {
  product.precio_gravado = item.precio;
  product.id_moneda = item.id_moneda;
}

std::optional<ProdOfertas> latest_offer(db::Sql& sql, const std::string& product) {
  // Depends on the por_proid order, which leaves the highest id at the back.
  const auto offers = sql.select<ProdOfertas>(col(&ProdOfertas::id_producto) == product, ProdOfertas::por_proid);
  return offers.empty() ? std::nullopt : std::optional(offers.back());
}

Condition products_for_sale() {
  return (col(&Productos::vendible) == 1 || col(&Productos::tipo) == "T") && col(&Productos::activo) == 1;
}

}  // namespace zelvor::sales
