/*
 * Works out product lines that move a voucher's amounts up or down, such as a bonus, a surcharge
 * or coupons, and returns them for the caller to add. The functions test whether a line is called
 * for, read the product that carries it, set the quantity and then derive the amounts from a net
 * or a final price. Coupons take a longer path: count_coupons sums them up from the payment
 * values, and exceeds_coupon_limit and coupon_line work from that count. Only take_back_coupons
 * changes the voucher itself.
 */
#include "sales/voucher_rules/adjustment_lines.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "sales/voucher_rules/line_amounts.h"
#include "suite/data/transitions.h"
#include "tables/prod_listas_precios_items.h"
#include "tables/valores_tarjetas_cred.h"

namespace zelvor::sales {
namespace {

// The kinds of tipo_cupon that count_coupons takes; a coupon of any other kind is passed over.
constexpr std::string_view coupon_for_amount = "I";
constexpr std::string_view coupon_for_product = "P";
constexpr int coupon_limit_percent = 10;

// A blank parameter and a code that is not on file both give nothing, so no line can be made from
// either.
std::optional<Productos> product_named_by(suite::Context& context, std::string_view parameter) {
  const std::string id = context.param_text(parameter);
  return id.empty() ? std::nullopt : context.sql.find<Productos>(id);
}

// A code that is not on file still makes a line, without a description or VAT.
std::optional<Productos> any_product_named_by(suite::Context& context, std::string_view parameter) {
  const std::string id = context.param_text(parameter);
  if (id.empty()) return std::nullopt;
  return context.sql.find<Productos>(id).value_or(Productos{.id_producto = id});
}

bool has_product(const Voucher& voucher, const Text<14>& id_producto) {
  return std::ranges::count(voucher.lines, id_producto, &VoucherLine::id_producto) > 0;
}

// The quantity is set here because set_price multiplies by it. The product's short description
// wins over the one that line_of_product gave, when there is one.
VoucherLine one_unit_of(db::Sql& sql, const Cbtes& cbt, const Productos& product) {
  VoucherLine line = line_of_product(sql, cbt, product);
  if (!product.descripcion_resumida.empty()) line.descripcion_producto = product.descripcion_resumida;
  line.cantidad_saldo = line.cantidad = 1;
  return line;
}

void date_as_voucher(db::Sql& sql, VoucherLine& line, const Cbtes& cbt, const Productos& product) {
  line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
  line.fecha_qa_d = cbt.fecha_d;
  line.fecha_qa_t = cbt.fecha_t;
  line.id_cliente = cbt.id_cliente;
  describe_line(sql, line, product);
}

// The net is per unit, so a negative quantity turns a positive price into a negative amount. The
// quantity must be set before this call.
void set_price(VoucherLine& line, const Decimal& net) {
  line.precio_grav = line.precio = net;
  set_net_amount(line, net * line.cantidad);
}

void set_final_price(VoucherLine& line, const Decimal& final_amount) {
  line.imp_final = final_amount;
  price_from_final_amount(line);
}

// By how much the lines are dearer than the list.
Money excess_over_list(suite::Context& context, const Voucher& voucher, int list) {
  const std::string bonus = context.param_text("Prod_Bonif_Pcio");
  const std::string surcharge = context.param_text("Prod_Recargo_Pcio");
  Money excess;
  for (const VoucherLine& line : voucher.lines) {
    // Lines of these two products count in full, so an earlier correction cancels what it
    // corrected: 2 units at 110 against a list price of 100 are 20 too dear, and a bonus line of
    // -20 brings the excess to zero. Products that are not on the list, or whose currency has no
    // factor, add nothing.
    if (line.id_producto == bonus || line.id_producto == surcharge) {
      excess += line.imp_gravado;
    } else if (const auto listed = context.sql.find<ProdListasPreciosItems>(list, line.id_producto)) {
      const std::optional<Decimal> factor = conversion_factor(context, listed->id_moneda, voucher);
      if (factor) excess += line.cantidad * (line.precio_grav - (listed->precio * *factor).rounded(4));
    }
  }
  return excess;
}

// Of the two products that can carry a coupon, the one with that product's VAT.
std::optional<Productos> coupon_product(suite::Context& context, const VoucherLine& discounted) {
  const Text<3> id_iva = context.sql.find_or_blank<Productos>(discounted.id_producto).id_iva;
  const std::optional<Productos> first = any_product_named_by(context, "Gen_Prod_Bon_Cup");
  if (first && first->id_iva == id_iva) return first;
  const std::optional<Productos> second = product_named_by(context, "Gen_Prod_Bon_Cup_T2");
  // When neither product has that VAT the first one carries the coupon all the same, or nothing
  // does if its parameter is blank.
  return second && second->id_iva == id_iva ? second : first;
}

}  // namespace

std::optional<VoucherLine> price_difference_line(suite::Context& context, const Voucher& voucher, int customer_list) {
  const Money excess = excess_over_list(context, voucher, customer_list);
  if (excess.is_zero()) return std::nullopt;
  const auto product = any_product_named_by(context, excess > 0 ? "Prod_Bonif_Pcio" : "Prod_Recargo_Pcio");
  if (!product) return std::nullopt;

  VoucherLine line = one_unit_of(context.sql, voucher.cbt, *product);
  // Lines that are 20 too dear get a bonus at -20; lines that are 20 too cheap have an excess of
  // -20 and get a surcharge at 20.
  set_price(line, -excess);
  return line;
}

std::optional<VoucherLine> surcharge_line(suite::Context& context, const Voucher& voucher, const Decimal& amount) {
  if (amount.is_zero()) return std::nullopt;
  const auto product = product_named_by(context, "ID_PROD_RECA_FPAG");
  if (!product) return std::nullopt;

  VoucherLine line = line_of_product(context.sql, voucher.cbt, *product);
  line.bultos = line.cantidad = 1;
  set_final_price(line, amount);
  line.keeps_vat = true;
  date_as_voucher(context.sql, line, voucher.cbt, *product);
  // These follow date_as_voucher because they copy the date it sets and replace the voucher's time
  // with midnight.
  line.fecha_venc_d = line.fecha_qa_d;
  line.fecha_venc_t = line.fecha_qa_t = Time::midnight();
  return line;
}

std::optional<VoucherLine> exchange_line(suite::Context& context, const Voucher& voucher) {
  if (!voucher.cbt.imp_total.is_zero() || voucher.lines.empty()) return std::nullopt;
  const auto product = product_named_by(context, "Id_Prod_Cambio");
  // The product's presence stops a second charge when this is called again for the same voucher.
  if (!product || has_product(voucher, product->id_producto)) return std::nullopt;

  context.trace("Voy a agregar el cambio");
  context.trace("Lei el producto");
  VoucherLine line = one_unit_of(context.sql, voucher.cbt, *product);
  set_price(line, product->precio_gravado);
  date_as_voucher(context.sql, line, voucher.cbt, *product);
  return line;
}

std::optional<VoucherLine> discount_line(suite::Context& context, const Voucher& voucher) {
  const Cbtes& cbt = voucher.cbt;
  if (cbt.porc_bonificacion.is_zero() || voucher.type.flag_items_req == 0) return std::nullopt;
  const auto product = any_product_named_by(context, "Gen_Prod_Bonif");
  if (!product) return std::nullopt;

  VoucherLine line = one_unit_of(context.sql, cbt, *product);
  // The bonus keeps a positive price and the quantity makes it negative: 10 % of 200 is a price of
  // 20 and an amount of -20.
  line.cantidad_saldo = line.cantidad = -1;
  line.descripcion_producto += concat(" ", cbt.porc_bonificacion.value().to_string(), " %");
  set_price(line, cbt.imp_bonificacion);
  return line;
}

bool take_back_coupons(suite::Context& context, Voucher& voucher) {
  if (voucher.coupons.empty()) return false;
  const std::string first = context.param_text("Gen_Prod_Bon_Cup");
  const std::string second = context.param_text("Gen_Prod_Bon_Cup_T2");
  // Lines with a stored_item stay, even when they carry one of the coupon products.
  const auto removed = std::erase_if(voucher.lines, [&](const VoucherLine& line) {
    return line.stored_item == 0 && (line.id_producto == first || line.id_producto == second);
  });
  // They go in front of the newer values, so if a coupon has been entered again, count_coupons
  // meets the one taken back first and skips the other.
  if (removed > 0) voucher.values.insert(voucher.values.begin(), voucher.coupons.begin(), voucher.coupons.end());
  voucher.coupons.clear();
  return true;
}

CouponCount count_coupons(db::Sql& sql, const Voucher& voucher) {
  CouponCount coupons;
  for (const suite::PaymentValue& value : voucher.values) {
    if (value.id_tipo_val != suite::Tipo_Val_Cupon) continue;
    // Coupons without an id_trans_cupon cannot be told apart, so each of them counts.
    if (value.id_trans_cupon != 0 &&
        std::ranges::count(coupons.counted, value.id_trans_cupon, &suite::PaymentValue::id_trans_cupon) > 0)
      continue;
    const Text<1> kind = sql.find_or_blank<ValoresTarjetasCred>(value.id_tarjeta).tipo_cupon;
    if (kind == coupon_for_product) {
      const auto granted = sql.first<CbtesItems>(col(&CbtesItems::id_trans) == value.id_trans_cupon);
      // A coupon whose item is not found is treated like one for a product that the voucher lacks.
      // It stays out of the totals, which then hold just the coupons before it.
      coupons.wrong_product = !granted || !has_product(voucher, granted->id_producto);
      if (coupons.wrong_product) break;
    } else if (kind != coupon_for_amount) {
      continue;
    }

    // A coupon in another currency goes through importe_mn: 2000 at a voucher rate of 100 counts
    // as 20.
    const Money amount =
        value.id_moneda == voucher.cbt.id_moneda ? value.importe.value() : value.importe_mn / voucher.exchange_rate();
    coupons.counted.push_back(value);
    coupons.total += amount;
    // Follows the last coupon counted, so one for an amount and then one for a product leave it
    // false, though for_amount still holds the first.
    coupons.last_is_for_amount = kind == coupon_for_amount;
    if (coupons.last_is_for_amount) coupons.for_amount += amount;
  }
  return coupons;
}

bool exceeds_coupon_limit(const CouponCount& coupons, const Cbtes& cbt) {
  // On a total of 1000, coupons of 100 pass and coupons of 101 do not. The first test keeps a
  // voucher with a negative total and no such coupons from exceeding the limit.
  return coupons.for_amount > 0 && coupons.for_amount > percent_of(cbt.imp_total, coupon_limit_percent);
}

std::optional<VoucherLine> coupon_line(suite::Context& context, const Voucher& voucher, const CouponCount& coupons) {
  // Of equal lines the first is taken. A voucher without lines gives end(), which must be tested
  // before largest is read.
  const auto largest = std::ranges::max_element(voucher.lines, {}, [](auto& line) { return line.imp_gravado.value(); });
  if (largest == voucher.lines.end() || largest->imp_gravado <= 0) return std::nullopt;
  const std::optional<Productos> product = coupon_product(context, *largest);
  if (!product) return std::nullopt;

  VoucherLine line = one_unit_of(context.sql, voucher.cbt, *product);
  set_final_price(line, -coupons.total);
  // Cleared after set_final_price, which works the price out from the final amount. The flag
  // stands for the whole sum, even when coupons of both kinds were counted.
  if (coupons.last_is_for_amount) line.imp_iva = 0;
  return line;
}

}  // namespace zelvor::sales
