#include "sales/voucher_rules/line_products.h"

#include <utility>

namespace zelvor::sales {

LineProducts::LineProducts(const std::vector<Productos>& products) {
  for (const Productos& product : products) products_.emplace(product.id_producto, product);
}

LineProducts::LineProducts(db::Sql& sql, std::span<const VoucherLine> lines)
    : LineProducts(rows_of_products<Productos>(sql, lines)) {}

void LineProducts::read_missing(db::Sql& sql, std::span<const VoucherLine> lines) {
  std::set<std::string> missing;
  for (const VoucherLine& line : lines) {
    if (!has(line)) missing.insert(line.id_producto);
  }
  if (missing.empty()) return;
  for (Productos& product : rows_of_products<Productos>(sql, std::move(missing))) {
    products_.insert_or_assign(product.id_producto, std::move(product));
  }
}

bool LineProducts::read_again(db::Sql& sql, std::span<const VoucherLine> lines) {
  const std::map<std::string, Productos> held = std::exchange(products_, LineProducts(sql, lines).products_);
  return std::ranges::any_of(lines, [&](const VoucherLine& line) {
    const auto before = held.find(line.id_producto);
    return before != held.end() && before->second != of(line);
  });
}

const Productos& LineProducts::of(const CbtesItems& line) const {
  static const Productos missing;
  const auto found = products_.find(line.id_producto);
  return found == products_.end() ? missing : found->second;
}

Quantity counted_quantity(std::span<const VoucherLine> lines, const LineProducts& products) {
  Quantity total;
  for (const VoucherLine& line : lines) {
    const Text<3>& tipo = products.of(line).tipo;
    if (tipo == "T" || tipo == "S" || tipo == "M") total += line.cantidad;
  }
  return total;
}

}  // namespace zelvor::sales
