/*
 * Builds voucher lines from products and keeps their place in the voucher. The builders only
 * return lines; append_line is what gives one its transaction, number and order, so it comes after
 * them. Companion lines (components, free units, accompanying products) share one blank start that
 * carries the customer and dates of the line they go with, and each builder then adds its own
 * texts and amounts. Removing a pack relies on its components standing directly behind it and
 * naming it in item_padre.
 */
#include "sales/voucher_rules/new_lines.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/errors.h"
#include "runtime/percentages.h"
#include "sales/voucher_rules/line_amounts.h"
#include "suite/data/currencies.h"
#include "suite/data/item_amounts.h"
#include "suite/data/products.h"
#include "suite/data/transitions.h"
#include "tables/clientes.h"
#include "tables/imp_internos.h"
#include "tables/prod_formulas.h"
#include "tables/productos_comp.h"
#include "tables/valores_monedas.h"

namespace zelvor::sales {
namespace {

constexpr int order_step = 10;
// ORDEN is a 16-bit column; the lines beyond it keep their order by their numbers.
constexpr int last_order = 32'760;
// A hundred years. More is a slip of the hand.
constexpr int most_months = 1200;
// "REC_ITEM_FAC_PED": an imported price is neither converted nor carried to the discounted price.
constexpr int keep_prices_as_listed = -1;

// Position 3 gives 30. From position 3276 on, each line gets 32760, so ORDEN no longer tells those
// lines apart.
int order_at(std::ptrdiff_t position) {
  return static_cast<int>(std::min<std::ptrdiff_t>(position * order_step, last_order));
}

// A line that goes with another: for the same customer and period, at no price.
VoucherLine companion_of(const VoucherLine& line, const Decimal& quantity) {
  // Starts from a blank line, not a copy, so prices, discount, lot and the link to an origin
  // voucher do not come along unless a caller adds them.
  VoucherLine companion;
  companion.cantidad = quantity;
  // Component lines keep this mark; free_line and accompanying_line replace it with that of their
  // line.
  companion.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
  companion.fecha_qa_d = line.fecha_qa_d;
  companion.fecha_qa_t = line.fecha_qa_t;
  companion.fecha_venc_d = line.fecha_venc_d;
  companion.fecha_venc_t = line.fecha_venc_t;
  companion.id_cliente = line.id_cliente;
  companion.razon_social = line.razon_social;
  return companion;
}

void name_product(VoucherLine& line, const Productos& product) {
  line.id_producto = product.id_producto;
  line.descripcion_producto = product.descripcion_detallada;
  line.descripcion_detallada = product.descripcion_detallada;
  line.id_unidad_medida = product.id_unidad_medida;
}

}  // namespace

void append_line(Voucher& voucher, VoucherLine line) {
  line.id_trans = voucher.cbt.id_trans;
  // Number and order are both taken from the size before the push.
  line.item = static_cast<int>(voucher.lines.size()) + 1;
  line.orden = order_at(std::ssize(voucher.lines));
  voucher.lines.push_back(std::move(line));
}

int move_line(VoucherLines& lines, int index, int step) {
  // The list must not be empty, or the upper bound would fall below the lower one. At either end
  // the target is the index itself and the swap changes nothing.
  const int target = std::clamp(index + step, 0, static_cast<int>(lines.size()) - 1);
  std::swap(lines[index], lines[target]);
  // Only orden follows the new places; item keeps the number that each line had.
  for (int position = 1; VoucherLine & line : lines) line.orden = order_at(position++);
  return target;
}

// The components of a pack follow it; another pack of the same product keeps its own.
void remove_line(VoucherLines& lines, int index) {
  const Text<14> product = lines[index].id_producto;
  // Ordinary lines have an empty item_padre, so without the test for an empty product, removing a
  // line that has none would take the ordinary lines after it too.
  auto end = lines.begin() + index + 1;
  while (!product.empty() && end != lines.end() && end->item_padre == product) ++end;
  lines.erase(lines.begin() + index, end);
}

// Customer 0 is in the map from the start, so it costs no query. The reference stays good while
// this object lives, since later insertions into a map do not move its entries.
const Text<100>& CustomerNames::of(int id_cliente) {
  if (!names_.contains(id_cliente)) names_[id_cliente] = sql_.find_or_blank<Clientes>(id_cliente).razon_social;
  return names_[id_cliente];
}

void describe_line(db::Sql& sql, VoucherLine& line, const Productos& product) {
  line.descripcion_detallada = product.descripcion_detallada;
  line.razon_social = CustomerNames(sql).of(line.id_cliente);
  // Cleared first, so that a line whose product changes does not keep the previous product's rate.
  line.porc_imp_int = 0;
  if (!product.id_imp_internos.empty())
    line.porc_imp_int = sql.find_or_blank<ImpInternos>(product.id_imp_internos).porc;
}

VoucherLine line_of_product(db::Sql& sql, const Cbtes& cbt, const Productos& product) {
  VoucherLine line;
  name_product(line, product);
  line.porc_iva = suite::vat_rate(sql, product, cbt);
  return line;
}

std::optional<Decimal> conversion_factor(suite::Context& context, std::string_view currency, const Voucher& voucher) {
  // A blank currency stands for the national one on both sides, so a blank and the national code
  // count as equal.
  const auto named = [&](std::string_view id) {
    return clip(id).empty() ? suite::national_currency(context) : clip(id);
  };
  const std::string from = named(currency);
  // Answered before the lookup, so a voucher's own currency needs no record.
  if (from == named(voucher.cbt.id_moneda)) return 1;
  if (!context.sql.find<ValoresMonedas>(from)) return std::nullopt;
  // With a current rate of 1000 and a voucher at 1250, the factor is 0.8.
  return suite::current_rate(context, from) / voucher.exchange_rate();
}

VoucherLine importar_producto(suite::Context& context, const Cbtes& cbt, const Productos& product, int customer_list,
                              const Decimal& given_price) {
  // Zero means that no price was given, and the lists are asked. A given price comes without
  // discount.
  const suite::ListPrice price = given_price.is_zero()
                                     ? suite::price_as_listed(context, product, {cbt.id_lista, customer_list})
                                     : suite::ListPrice{given_price, 0, product.id_moneda};
  VoucherLine line = line_of_product(context.sql, cbt, product);
  line.bonif = price.bonif;
  if (context.param_int("REC_ITEM_FAC_PED") == keep_prices_as_listed) {
    line.precio = price.precio;
    line.precio_grav = given_price.is_zero() ? product.precio_gravado.value() : given_price;
  } else {
    // Both prices start equal here; bonif is stored but not taken off precio_grav.
    line.precio_grav = line.precio = suite::at_current_rates(context, price.precio, price.id_moneda, cbt.id_moneda);
  }
  return line;
}

VoucherLines monthly_lines(suite::Context& context, const Cbtes& cbt, const VoucherLine& line) {
  const int months = line.cantidad.to_int();
  // Checked before any line is built. A quantity below one gives no lines.
  if (months > most_months) throw Error(concat("No se pueden facturar más de ", most_months, " meses."), "Atención");

  const suite::ListPrice price = suite::produc_precio(context, line.id_producto, {cbt.id_lista}, cbt.id_moneda);
  VoucherLine month = line;
  month.cantidad = 1;
  month.precio = price.precio;
  month.bonif = price.bonif;
  month.precio_grav = less_percent(month.precio, month.bonif);
  // With a quantity of 1, the discounted unit price is also the line's net: 200 less 10% gives
  // 180.
  set_net_amount(month, month.precio_grav);

  VoucherLines lines;
  for (int n = 0; n < months; ++n) {
    // Counted from the first date rather than from the previous month, so a day cut short by a
    // short month does not carry over to the next ones.
    month.fecha_qa_d = line.fecha_qa_d.plus_months(n);
    // From 10 January with an expiry of 15 February, the first two lines keep that expiry and the
    // third, of 10 March, ends on 31 March.
    month.fecha_venc_d = line.fecha_venc_d >= month.fecha_qa_d ? line.fecha_venc_d : month.fecha_qa_d.last_of_month();
    lines.push_back(month);
  }
  return lines;
}

VoucherLine unit_at(VoucherLine line, const Decimal& price) {
  line.cantidad = 1;
  line.precio_grav = line.precio = price;
  line.bonif = 0;
  line.imp_gravado = price;
  // A price of 100 at 21% gives 21 of VAT and 121 final. Fields not set here, such as the
  // packages, stay those of the whole line.
  line.imp_iva = percent_of(price, line.porc_iva);
  line.imp_final = line.imp_gravado + line.imp_iva;
  return line;
}

// An empty date leaves its end open, and both limits are inclusive.
Condition formulas_valid_on(std::string_view product, Date date) {
  const db::Field from = col(&ProdFormulas::fecha);
  const db::Field until = col(&ProdFormulas::fecha_hasta);
  return col(&ProdFormulas::id_producto) == product && (from == Date{} || from <= date) &&
         (until == Date{} || until >= date);
}

VoucherLines component_lines(db::Sql& sql, const VoucherLine& parent, const Decimal& quantity,
                             std::string_view id_formula) {
  VoucherLines lines;
  for (const auto& component : sql.select<ProductosComp>(col(&ProductosComp::id_producto_padre) == parent.id_producto &&
                                                         col(&ProductosComp::id_formula) == id_formula)) {
    // A component of 3 per pack gives 15 for a quantity of 5.
    VoucherLine& line = lines.emplace_back(companion_of(parent, component.cant * quantity));
    // A component without a product record still gets a line, with its code alone.
    name_product(line, sql.find<Productos>(component.id_producto).value_or(Productos{component.id_producto}));
    line.cantidad_saldo = line.cantidad;
    // This is what remove_line matches, so these lines must go directly after their parent.
    line.item_padre = parent.id_producto;
  }
  return lines;
}

// The same goods as the line: its packages, rate, texts, mark and dates, at no price.
VoucherLine free_line(const VoucherLine& line, const Decimal& quantity) {
  VoucherLine free = companion_of(line, quantity);
  free.id_producto = line.id_producto;
  free.descripcion_producto = line.descripcion_producto;
  free.descripcion_detallada = line.descripcion_detallada;
  free.id_unidad_medida = line.id_unidad_medida;
  // Copied whole, not shared out by the free quantity.
  free.bultos = line.bultos;
  free.porc_iva = line.porc_iva;
  free.observacion = line.observacion;
  free.lote = line.lote;
  free.serie = line.serie;
  free.despacho = line.despacho;
  free.flag_qa = line.flag_qa;
  return free;
}

VoucherLine accompanying_line(db::Sql& sql, const VoucherLine& line, std::string_view product, const Decimal& price) {
  VoucherLine unit = companion_of(line, 1);
  const Productos accompanying = sql.find<Productos>(product).value_or(Productos{Text<14>(product)});
  name_product(unit, accompanying);
  // It says which line it goes with.
  const std::string description = concat(accompanying.descripcion_detallada.str(), " Prod.: ", line.id_producto.str());
  unit.descripcion_producto = description;
  unit.descripcion_detallada = description;
  unit.flag_qa = line.flag_qa;
  unit.porc_iva = line.porc_iva;
  // The given price includes VAT: 121 at 21% gives a net of 100.
  unit.precio_grav = unit.precio = net_of_percent(price, line.porc_iva);
  unit.imp_gravado = unit.precio_grav * unit.cantidad;
  unit.imp_final = price * unit.cantidad;
  // Taken as a difference, so that net and VAT add up to the given price whatever the division
  // rounded.
  unit.imp_iva = unit.imp_final - unit.imp_gravado;
  return unit;
}

}  // namespace zelvor::sales
