/*
 * Works out a voucher line's discounted price, net, VAT and final amount, along with its period,
 * from the line, its product and the voucher. The line must already carry its VAT rate, which
 * VatCategory sets to 0 where the voucher's category charges none, because the amounts are
 * computed from that rate.
 */
#include "suite/data/item_amounts.h"

#include "runtime/percentages.h"
#include "suite/data/context.h"
#include "suite/data/transitions.h"
#include "tables/iva.h"
#include "tables/productos_tasaiva.h"

namespace zelvor::suite {

Decimal priced_units(const CbtesItems& line, const Productos& product) {
  if (product.flag_calc_importe == "B") return line.bultos;
  if (product.flag_calc_importe == "X") return line.cantidad * line.bultos;
  return line.cantidad;
}

bool charges_vat(const Iva& category) { return !category.id_iva.empty() && category.iva_suma != 0; }

bool charges_vat(db::Sql& sql, const Cbtes& cbt) {
  if (cbt.id_iva.empty()) return false;
  // A category that is not on file is replaced by a blank one that has only its id.
  return charges_vat(sql.find<Iva>(cbt.id_iva).value_or(Iva{.id_iva = cbt.id_iva}));
}

bool is_priced_by_packages(const Productos& product) {
  return product.flag_calc_importe == "B" || product.flag_calc_importe == "X";
}

void set_net_amount(CbtesItems& line, const Decimal& net, LineVat vat) {
  line.imp_gravado = net;
  // With fields of two places, a net of 10.024 at 21% ends at 12.13 on the exact net, but at 12.12
  // on the stored 10.02.
  line.imp_final = plus_percent(vat == LineVat::on_exact_net ? net : line.imp_gravado.value(), line.porc_iva);
  // VAT is the difference of the two stored amounts rather than a percentage of its own, so net
  // and VAT add up to the final amount.
  line.imp_iva = line.imp_final - line.imp_gravado;
}

LinePeriod line_period_by_parameter(Context& context) {
  return context.param_int("Zlv_Item_Periodo") != 0 ? LinePeriod::month_when_empty : LinePeriod::voucher_date;
}

namespace {

void set_period(CbtesItems& line, const Cbtes& cbt, LinePeriod period) {
  switch (period) {
    case LinePeriod::month_when_empty:
      // Returns before the time is written as well, so a period that is set keeps both its parts.
      if (!line.fecha_qa_d.empty()) return;
      line.fecha_qa_d = cbt.fecha_d.first_of_month();
      break;
    case LinePeriod::voucher_date:
      line.fecha_qa_d = cbt.fecha_d;
      break;
    case LinePeriod::kept:
      return;
  }
  line.fecha_qa_t = cbt.fecha_t;
}

}  // namespace

void calcular_item(CbtesItems& line, const Productos& product, const Cbtes& cbt, LineRules rules) {
  line.precio_grav = less_percent(line.precio, line.bonif);
  // A price of 100 less 10% is 90; with quantity 3 and 2 packages the net is 270, or 180 under "B"
  // and 540 under "X".
  set_net_amount(line, line.precio_grav * priced_units(line, product), rules.vat);
  line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
  set_period(line, cbt, rules.period);
}

void calcular_item(db::Sql& sql, CbtesItems& line, const Cbtes& cbt, LineRules rules) {
  calcular_item(line, sql.find_or_blank<Productos>(line.id_producto), cbt, rules);
}

Decimal vat_rate(db::Sql& sql, const Productos& product) {
  return sql.find_or_blank<ProductosTasaiva>(product.id_iva).porc1;
}

Decimal vat_rate(db::Sql& sql, const Productos& product, const Cbtes& cbt) {
  // A blank line is rated just to read the result, which keeps the rule in VatCategory alone.
  CbtesItems line;
  VatCategory(sql, cbt).rate(line, vat_rate(sql, product));
  return line.porc_iva;
}

}  // namespace zelvor::suite
