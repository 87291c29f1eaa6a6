/*
 * Groups voucher lines by printed code and price, in order of first appearance, and adds up the
 * quantities of each group.
 */
#include "sales/voucher_forms/printed_lines.h"

#include <map>

#include "sales/voucher_rules/line_products.h"

namespace zelvor::sales {

SelectedLines printed_lines(db::Sql& sql, const std::vector<VoucherLine>& lines) {
  const LineProducts products(sql, lines);
  std::map<std::pair<std::string, Decimal>, std::size_t> places;
  SelectedLines printed;
  for (const VoucherLine& line : lines) {
    const Productos& product = products.of(line);
    // The parent's code wins, then the external one, then the line's own, so products that share a
    // parent and a price merge under the first one's description.
    std::string code = product.id_producto_padre;
    if (code.empty()) code = product.id_producto_externo;
    if (code.empty()) code = line.id_producto;

    // The map holds the row's index, not a pointer, because push_back may move the rows.
    const auto [place, is_first] = places.try_emplace({code, line.precio_grav}, printed.size());
    if (is_first) {
      printed.push_back({.id_producto = code,
                         .descripcion_producto = product.descripcion_detallada,
                         .precio = line.precio_grav,
                         .precio_grav = line.precio_grav});
    }
    SelectedLine& merged = printed[place->second];
    merged.cantidad += line.cantidad;
    // Worked out again from the merged quantity: 2 and then 3 units at 10.00 give one row of 5 and
    // 50.00.
    merged.imp_gravado = merged.precio * merged.cantidad;
  }
  return printed;
}

}  // namespace zelvor::sales
