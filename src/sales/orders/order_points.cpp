/*
 * Works out how many points an order can take and builds the negative line that spends them. Both
 * functions only read the order; the caller appends the line and updates the totals.
 */
#include "sales/orders/order_points.h"

#include <algorithm>

#include "db/condition.h"
#include "sales/voucher_rules/new_lines.h"
#include "suite/sales_services/customer_points.h"
#include "tables/productos.h"

namespace zelvor::sales {

Decimal points_to_discount(suite::Context& context, const Voucher& order, const Decimal& accumulated) {
  // No more than the save allows either: a tenth of the other lines, which leave out the perceptions.
  const std::vector<std::string> spending = suite::points_products(context);
  Decimal lines;
  for (const VoucherLine& line : order.lines) {
    // Points lines are left out, so that an earlier discount doesn't count towards the base of a
    // new one.
    if (std::ranges::find(spending, trim(line.id_producto)) == spending.end()) lines += line.imp_final.value().abs();
  }
  // Cut, not rounded: a point more would take off more than that tenth.
  const Decimal tenth = order.national(std::min(order.cbt.imp_total.value(), lines) / 10).truncated();
  // With a tenth of 90.5 cut to 90 and 60 points accumulated, the answer is 60. A negative total
  // gives 0.
  return std::max(Decimal(0), std::min(tenth, accumulated));
}

std::optional<VoucherLine> points_line(suite::Context& context, const Voucher& order, const Decimal& points) {
  if (points <= 0) return std::nullopt;
  // The first of equal lines is the largest.
  const VoucherLine* largest = nullptr;
  for (const VoucherLine& line : order.lines) {
    if (line.imp_gravado.value() > 0 && (!largest || line.imp_gravado.value() > largest->imp_gravado.value())) {
      largest = &line;
    }
  }
  if (!largest) return std::nullopt;
  Values products;
  for (std::string& product : suite::points_products(context)) products.emplace_back(std::move(product));
  if (products.empty()) return std::nullopt;
  const Productos sold = context.sql.find_or_blank<Productos>(largest->id_producto);
  // The bonus product must share the VAT code of the largest line's product, so that the discount
  // carries that line's kind of VAT.
  const auto bonus =
      context.sql.first<Productos>(col(&Productos::id_iva) == sold.id_iva && col(&Productos::id_producto).in(products));
  if (!bonus) return std::nullopt;

  VoucherLine line = line_of_product(context.sql, order.cbt, *bonus);
  line.id_trans = order.cbt.id_trans;
  line.item = static_cast<int>(order.lines.size()) + 1;
  line.descripcion_producto = trim(bonus->descripcion_resumida);
  line.cantidad = line.cantidad_saldo = 1;
  line.id_cliente = order.cbt.id_cliente;
  line.imp_final = -(points / order.exchange_rate());
  // The points are a final amount, so the VAT is taken out of them: 1210 points at rate 1 and 21
  // percent give a price of -1000.
  line.precio = line.precio_grav = line.imp_final.value() / (1 + line.porc_iva.value() / 100);
  line.imp_gravado = line.precio.value();
  // Taken as the difference, so that net and VAT add up to the final amount: here -210.
  line.imp_iva = line.imp_final.value() - line.imp_gravado.value();
  return line;
}

}  // namespace zelvor::sales
