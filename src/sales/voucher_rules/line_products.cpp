#include "sales/voucher_rules/line_products.h"

namespace zelvor::sales {

LineProducts::LineProducts(const std::vector<Productos>& products) {
  for (const Productos& product : products) products_.emplace(product.id_producto, product);
}

LineProducts::LineProducts(db::Sql& sql, std::span<const VoucherLine> lines)
    : LineProducts(rows_of_products<Productos>(sql, lines)) {}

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
