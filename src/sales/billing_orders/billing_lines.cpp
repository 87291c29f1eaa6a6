/*
 * Cuts billing-order lines to the free stock, works out what the barcode reader may still add, and
 * stores the finished voucher. The form calls the single-line cap while it imports chosen items
 * and the whole-voucher cap after it imports tagged orders. The save hands the voucher to the
 * delivery-note save with options for billing orders.
 */
#include "sales/billing_orders/billing_lines.h"

#include <algorithm>
#include <map>

#include "sales/delivery_notes/note_save.h"
#include "sales/voucher_rules/line_amounts.h"
#include "suite/data/products.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {

void cap_to_stock(suite::Context& context, VoucherLine& line, const Cbtes& cbt, suite::LineRules rules) {
  if (context.param_int("Ord_Fac_Val_Stk") != 1 || line.id_producto.empty()) return;
  const Date day = today();
  const std::string product = trim(line.id_producto.str());
  // With a stock of 10 and 4 reserved by other orders, 6 are available, so a line of 8 becomes 6
  // and is worked out again, while a line of 5 returns unchanged.
  const Decimal available = suite::produc_stock(context, product, day) -
                            suite::produc_stock_reserva_ped(context, product, day, line.origin.id_trans());
  if (line.cantidad <= available) return;
  line.cantidad = available > 0 ? available : Decimal{};
  calcular_item(context.sql, line, cbt, rules);
}

void cap_to_stock(suite::Context& context, Voucher& billing_order, suite::LineRules rules) {
  if (context.param_int("Ord_Fac_Val_Stk") != 1) return;
  for (VoucherLine& line : billing_order.lines) cap_to_stock(context, line, billing_order.cbt, rules);
  // Runs after the loop because the cap sets an exhausted line to zero but leaves it in place.
  std::erase_if(billing_order.lines, [](const VoucherLine& line) { return line.cantidad <= 0; });
}

suite::GqUbicacion room_on_orders(db::Sql& sql, const Voucher& billing_order) {
  std::map<std::string, Decimal> taken;
  std::map<std::string, Decimal> open;
  std::map<std::pair<int, int>, bool> seen;
  for (const VoucherLine& line : billing_order.lines) {
    const std::string product = line.id_producto.str();
    taken[product] += line.cantidad;
    // An order line that two billing lines draw on counts once as open, while both quantities
    // count as taken: 10 open with lines of 3 and 2 leaves room for 5.
    if (!line.origin.is_set() || seen[{line.origin.id_trans(), line.origin.item()}]) continue;
    seen[{line.origin.id_trans(), line.origin.item()}] = true;
    if (const auto origin = sql.find<CbtesItems>(line.origin.id_trans(), line.origin.item())) {
      open[product] += origin->cantidad_saldo;
    }
  }
  suite::GqUbicacion room;
  for (const auto& [product, quantity] : open) {
    const Decimal left = quantity - taken[product];
    if (left <= 0) continue;
    suite::PendingUnits pending;
    pending.id_producto = product;
    pending.cantidad = left;
    pending.cantidad_saldo = left;
    room.push_back(pending);
  }
  return room;
}

void save_billing_order(suite::Context& context, Voucher& billing_order) {
  save_delivery_note(context, billing_order,
                     {.prepares_only = true,
                      .refuses_beyond_open = !suite::lines_may_exceed_their_source(context),
                      .follows_changed_quantities = true,
                      .adds_up_line_vat = true,
                      .type_parameter = "Cbte_Orden_Factura"});
}

}  // namespace zelvor::sales
