#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "db/sql.h"
#include "tables/prod_listas_precios_items.h"
#include "tables/prod_ofertas.h"
#include "tables/productos.h"

// The checks and writes that the price processes share. The writes run inside a row of a process.
namespace zelvor::sales {

using Item = ProdListasPreciosItems;

// These throw Error with the text to show.
void check_origin(db::Sql& sql, int origin);
void check_destination(int destination);
// Emptying the destination must not lose the prices that are to fill it.
void check_origin_and_destination(db::Sql& sql, int origin, int destination);
// A coefficient multiplies prices, and less than nothing gives no price. Zero prices each item at 0 only where the
// process gives it a meaning; elsewhere it is refused too.
enum class ZeroCoefficient { refused, means_something };
void check_coefficient(const Decimal& coefficient, ZeroCoefficient zero);

// A piece at a time, since a long list takes long to empty: answers whether the list is empty now.
bool empty_list(db::Sql& sql, int list);

// What the user reads, before the product's code, when the database refuses an item.
struct ItemFailures {
  std::string_view insert = "error al ingresar ";
  std::string_view update = "error al actualizar cod. ";
};

// Changes the product's item in that list, which starts blank when there is none.
void put_item(db::Sql& sql, int list, const std::string& product, const std::function<void(Item&)>& change,
              const ItemFailures& failures = {});
// A price in the product's currency that holds for the next thousand days.
void put_lasting_price(db::Sql& sql, int list, const Productos& pro, const Decimal& price);

// Changes the product as it is now, and answers it so changed; nothing when it is not on file.
std::optional<Productos> change_product(db::Sql& sql, const std::string& product,
                                        const std::function<void(Productos&)>& change);
// The price goes with its currency.
void take_default_price(Productos& product, const Item& item);

// The one with the highest id, whatever its dates.
std::optional<ProdOfertas> latest_offer(db::Sql& sql, const std::string& product);
// The active products that are sellable or of type "T".
Condition products_for_sale();

}  // namespace zelvor::sales
