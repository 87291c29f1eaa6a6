#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "sales/voucher_rules/voucher.h"
#include "tables/productos.h"

namespace zelvor::sales {

// The products that some lines name, each read once.
class LineProducts {
 public:
  LineProducts() = default;
  explicit LineProducts(const std::vector<Productos>& products);
  LineProducts(db::Sql& sql, std::span<const VoucherLine> lines);

  // As it has just been read.
  void keep(const Productos& product) { products_.insert_or_assign(product.id_producto, product); }
  // Reads those of the lines' products that it does not hold yet, and keeps them with the others.
  void read_missing(db::Sql& sql, std::span<const VoucherLine> lines);
  // Reads again every product of the lines whose row may have changed since it was kept, and keeps only the lines'
  // products. One whose record came with its row's version is read again only when that version has moved; any other
  // is read in full. True when one that it held is no longer as it was.
  bool read_again(db::Sql& sql, std::span<const VoucherLine> lines);

  bool has(const CbtesItems& line) const { return products_.contains(line.id_producto); }
  // A cleared record when the line's product does not exist.
  const Productos& of(const CbtesItems& line) const;
  const std::map<std::string, Productos>& all() const { return products_; }

 private:
  std::map<std::string, Productos> products_;
};

// The rows of a table that belong to those products; those of one product come in the order of the primary key.
// They are asked for in lists of one length, so that a single prepared statement serves vouchers of any size.
template <db::Record R>
std::vector<R> rows_of_products(db::Sql& sql, std::set<std::string> pending) {
  constexpr std::size_t list_length = 16;
  std::vector<R> rows;
  while (!pending.empty()) {
    Values codes;
    while (!pending.empty() && codes.size() < list_length) codes.emplace_back(pending.extract(pending.begin()).value());
    codes.resize(list_length, Value(codes.back()));
    std::ranges::move(sql.select<R>(col(&R::id_producto).in(codes)), std::back_inserter(rows));
  }
  return rows;
}

// The same for the lines' products.
template <db::Record R>
std::vector<R> rows_of_products(db::Sql& sql, std::span<const VoucherLine> lines) {
  std::set<std::string> products;
  for (const VoucherLine& line : lines) products.insert(line.id_producto);
  return rows_of_products<R>(sql, std::move(products));
}

// Only goods, services and materials count in the voucher's quantity.
Quantity counted_quantity(std::span<const VoucherLine> lines, const LineProducts& products);

}  // namespace zelvor::sales
