/*
 * Checks an order before it is stored: its payment values, the discounts by points and coupons,
 * and the fields that parameters make compulsory. Each check returns an empty Verdict when the
 * order passes, or a Refusal with the text to show; none of them changes the order. The two limits
 * on discounts share split_by_points(), so they measure against the same base. The last two
 * functions refuse nothing and only supply facts for a caller to act on.
 */
#include "sales/orders/order_checks.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_services/customer_points.h"
#include "suite/treasury/payment_values.h"
#include "tables/cbtes_items.h"
#include "tables/valores_tarjetas_cred.h"

namespace zelvor::sales {
namespace {

// Both sums are of absolute amounts, so neither is negative: `points` for the lines of points
// products, `rest` for the others.
struct Discounts {
  Decimal points;
  Decimal rest;
};

// Lines of 1000 and 500 and a points line of -120 give points 120 and rest 1500. Codes are trimmed
// before they are compared, so padding in a line does not make a points product count as an
// ordinary one.
Discounts split_by_points(const Voucher& order, const std::vector<std::string>& products) {
  Discounts sums;
  for (const VoucherLine& line : order.lines) {
    const bool is_points = std::ranges::find(products, trim(line.id_producto)) != products.end();
    (is_points ? sums.points : sums.rest) += line.imp_final.value().abs();
  }
  return sums;
}

bool has_product(const Voucher& order, const std::string& product) {
  return std::ranges::any_of(order.lines, [&](const VoucherLine& line) { return trim(line.id_producto) == product; });
}

}  // namespace

Verdict values_cover_total(suite::Context& context, const Voucher& order) {
  if (!context.param_on("Ped_FormaPago") || !suite::is_cash(order.cbt)) return {};
  // The total is converted to national currency first, and both sides are compared as Money, so
  // that they have the same precision.
  if (Money(order.national(order.cbt.imp_total)) == Money(suite::valores_totalizar(order.values))) return {};
  return Refusal{"El importe total no coincide con el Total en Forma de Pago.", "Atención", ui::Icon::warning, true,
                 "?LISTVALORES"};
}

Verdict points_within_limit(suite::Context& context, const Voucher& order) {
  const Discounts sums = split_by_points(order, suite::points_products(context));
  // Exactly a tenth passes: with a rest of 1500, points of 150 are accepted and 151 refused. An
  // order without lines passes too, as 0 against 0.
  if (sums.points <= sums.rest / 10) return {};
  return Refusal{"El monto de puntos a descontar supera el máximo permitido", "ATENCION: Descuento puntos inválido",
                 ui::Icon::stop, false};
}

Verdict coupons_within_limit(suite::Context& context, const Voucher& order) {
  Decimal coupons;
  for (const suite::PaymentValue& value : order.values) {
    if (value.id_tipo_val != suite::Tipo_Val_Cupon) continue;
    const auto card = context.sql.find<ValoresTarjetasCred>(value.id_tarjeta);
    // A value whose card is not found is left out of the sum and of the product check.
    if (!card) continue;
    // Type "I" adds its amount to the sum; type "P" adds nothing and instead ties the order to a
    // product, looked up below.
    if (card->tipo_cupon == "I") coupons += value.importe;
    if (card->tipo_cupon != "P") continue;
    std::string product;
    try {
      // The product is that of the first line, by item number, of the voucher the coupon came
      // from, id_trans_cupon.
      product = trim(context.sql.value<std::string>(
          context.sql.dialect().first(1, "select id_producto from cbtes_items where id_trans = ? order by item"),
          value.id_trans_cupon));
    } catch (const db::DatabaseError& error) {
      // A failed query refuses the order, since the coupon could not be checked.
      return Refusal{concat("El cupon de descuento no se ha podido validar.|", error.what()), "ATENCION",
                     ui::Icon::stop, false};
    }
    // An empty product ties the coupon to nothing, so it passes.
    if (!product.empty() && !has_product(order, product)) {
      return Refusal{"El cupon de descuento no corresponde al Producto seleccionado.", "ATENCION", ui::Icon::stop,
                     false};
    }
  }
  const Discounts sums = split_by_points(order, suite::points_products(context));
  // With a rest of 1500 the limit is 150: coupons of 100 and points of 40 pass, while coupons of
  // 100 and points of 60 are refused, though each is within the limit alone.
  if (coupons + sums.points <= sums.rest / 10) return {};
  return Refusal{"La suma de los cupones de Descuento supera el máximo permitido.", "ATENCION: Forma de pago inválida",
                 ui::Icon::stop, false};
}

Verdict required_fields_filled(suite::Context& context, const Cbtes& cbt) {
  const auto refusal = [](std::string text, std::string field) {
    return Refusal{std::move(text), "Error", ui::Icon::warning, true, std::move(field)};
  };
  // The fields are tested in turn and the first one missing is reported, so the clerk meets one
  // message at a time. A field of blanks counts as empty.
  if (context.param_int("Nro_O_comp_req") == 1 && trim(cbt.cbte_nro_externo).empty()) {
    return refusal("Atención: Debe ingresar el Nro.de Solicitud/Orden Compra", "?CBT:CBTE_NRO_EXTERNO");
  }
  if (context.param_int("Cond_zlv_req") == 1 && trim(cbt.id_cond_zlv).empty()) {
    return refusal("Atención: Debe ingresar Cond. de Venta / Muestreo", "?CBT:ID_COND_ZLV");
  }
  if (context.param_int("Puerto_requerido") == 1 && trim(cbt.id_puerto).empty()) {
    return refusal("Atención: Debe ingresar el campo: PUERTO", "?CBT:ID_PUERTO");
  }
  return {};
}

std::string lines_of_other_customers(const Voucher& order) {
  std::string items;
  for (const VoucherLine& line : order.lines) {
    if (line.id_cliente == 0 || line.id_cliente == order.cbt.id_cliente) continue;
    items += concat(items.empty() ? "" : ",", line.item);
  }
  return left(items, 3000);
}

int repeated_order_lines(suite::Context& context, const Cbtes& cbt, const std::string& product, int months) {
  const db::Dialect& dialect = context.sql.dialect();
  // Counts lines, not orders, so two lines of the product in one order give 2. The customer is
  // matched on the line, not on the header, and the order in `cbt` is not left out, so its own
  // lines count once they are stored.
  return context.sql.value<int>(
      "select count(*) from cbtes_items i join cbtes c on c.id_trans = i.id_trans"
      " join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
      " where c.id_estado_cbte <> ? and t.compromete_pedido in (1, -1) and i.id_cliente = ? and i.id_producto = ?"
      " and " +
          dialect.months_between("c.fecha", dialect.now()) + " <= ?",
      suite::Est_Cbte_Anulado, cbt.id_cliente, product, months);
}

}  // namespace zelvor::sales
