#include "sales/voucher_rules/line_amounts.h"

#include "sales/voucher_rules/percentages.h"

namespace zelvor::sales {
namespace {

Decimal priced_units(const CbtesItems& line, const Productos& product) {
  if (product.flag_calc_importe == "B") return line.bultos;
  if (product.flag_calc_importe == "X") return line.cantidad * line.bultos;
  return line.cantidad;
}

}  // namespace

void set_net_amount(CbtesItems& line, const Decimal& net) {
  line.imp_gravado = net;
  line.imp_final = plus_percent(net, line.porc_iva);
  line.imp_iva = line.imp_final - line.imp_gravado;
}

void calcular_item(CbtesItems& line, const Productos& product, const Cbtes& cbt) {
  line.precio_grav = less_percent(line.precio, line.bonif);
  set_net_amount(line, line.precio_grav * priced_units(line, product));
  line.flag_qa = "A";
  if (line.fecha_qa_d.empty()) {
    line.fecha_qa_d = cbt.fecha_d.first_of_month();
    line.fecha_qa_t = cbt.fecha_t;
  }
}

void calcular_item(db::Sql& sql, CbtesItems& line, const Cbtes& cbt) {
  calcular_item(line, sql.find_or_blank<Productos>(line.id_producto), cbt);
}

void price_from_final_amount(CbtesItems& line) {
  if (line.cantidad.is_zero()) return;
  const Price final_unit_price = line.imp_final / line.cantidad;
  line.precio = net_of_percent(final_unit_price, line.porc_iva);
  line.precio_grav = line.precio;
  line.bonif = 0;
  line.imp_gravado = line.precio_grav * line.cantidad;
  line.imp_iva = line.imp_final - line.imp_gravado;
}

bool exceeds_open_quantity(suite::Context& context, const CbtesItems& line) {
  return !line.cantidad_saldo.is_zero() && line.cantidad > line.cantidad_saldo && !context.param_on("Super_Cant_Pedi");
}

int total_quantity(std::span<const VoucherLine> lines) {
  Decimal total;
  for (const VoucherLine& line : lines) total = (total + line.cantidad).truncated();
  return total.to_int();
}

}  // namespace zelvor::sales
