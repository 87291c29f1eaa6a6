/*
 * Works a line's price back from its final amount, and checks or adds up quantities.
 */
#include "sales/voucher_rules/line_amounts.h"

#include "runtime/percentages.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {

void price_from_final_amount(CbtesItems& line) { price_from_final_amount(line, line.cantidad); }

void price_from_final_amount(CbtesItems& line, const Decimal& units) {
  if (units.is_zero()) return;
  const Price final_unit_price = line.imp_final / units;
  // A final 242 for 2 units at 21% gives 121 a unit, 100 net, then 200 taxed and 42 of VAT.
  line.precio = net_of_percent(final_unit_price, line.porc_iva);
  line.precio_grav = line.precio;
  line.bonif = 0;
  line.imp_gravado = line.precio_grav * units;
  // VAT is the remainder, so rounding cannot break the sum.
  line.imp_iva = line.imp_final - line.imp_gravado;
}

bool exceeds_open_quantity(suite::Context& context, const CbtesItems& line) {
  // An open quantity of 0 sets no limit.
  return !line.cantidad_saldo.is_zero() && line.cantidad > line.cantidad_saldo &&
         !suite::lines_may_exceed_their_source(context);
}

int total_quantity(std::span<const VoucherLine> lines) {
  Decimal total;
  // 1.6 and 1.6 give 1, then 2, not 3.
  for (const VoucherLine& line : lines) total = (total + line.cantidad).truncated();
  return total.to_int();
}

}  // namespace zelvor::sales
