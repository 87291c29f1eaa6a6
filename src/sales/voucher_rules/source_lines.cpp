/*
 * Turns lines of earlier vouchers into priced lines of a new one. LineCopier has four ways in: the
 * open part, a chosen quantity, a plain duplicate, and a count by insurer codes. The first three
 * start from copy_details, and the first two also record the origin through fulfilling. Quantity
 * and packages are settled first, then units, prices and VAT rate, and the amounts last, since
 * each step reads what the earlier ones set. Products and currency factors are cached for the
 * copier's life.
 */
#include "sales/voucher_rules/source_lines.h"

#include "runtime/percentages.h"
#include "sales/voucher_rules/line_amounts.h"
#include "suite/data/item_amounts.h"
#include "suite/data/products.h"
#include "suite/data/voucher_words.h"
#include "tables/clientes.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view export_category = "EXP";

// The discount that leads from a line's price to its discounted price; 0 when none does.
Decimal discount_of(const CbtesItems& line) {
  // Rules out a division by zero and a negative or inflated discounted price. A price of 100
  // discounted to 80 gives 20.
  if (line.precio <= 0 || line.precio_grav < 0 || line.precio_grav > line.precio) return 0;
  return (1 - line.precio_grav / line.precio) * 100;
}

void set_amounts(VoucherLine& line, const Decimal& units, const Decimal& final_amount) {
  line.imp_gravado = line.precio_grav * units;
  line.imp_final = final_amount;
  // VAT is what remains of the final amount, so net and VAT add up to it even after rounding.
  line.imp_iva = line.imp_final - line.imp_gravado;
}

}  // namespace

// Compares with zero and not with "greater than", so lines with a negative open quantity are
// included.
std::vector<CbtesItems> open_lines_of(db::Sql& sql, int id_trans) {
  return sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans && col(&CbtesItems::cantidad_saldo) != 0 &&
                                suite::not_in_void_state(col(&CbtesItems::id_estado_cbte)));
}

// The VAT category, the export rule and the customer's list are fixed here, so the header must
// already have its customer and category. The voucher is held by reference: it must outlive the
// copier, and its price list and currency are read when a line is priced.
LineCopier::LineCopier(suite::Context& context, const Voucher& voucher, bool reprice, suite::LineVat line_vat)
    : context_(context),
      voucher_(voucher),
      reprice_(reprice),
      line_vat_(line_vat),
      category_(context.sql, voucher.cbt),
      export_includes_vat_(voucher.cbt.id_iva == export_category && context.param_on("Incl_Iva_pcios_expor")),
      customer_list_(context.sql.find_or_blank<Clientes>(voucher.cbt.id_cliente).id_lista_precio),
      names_(context.sql) {}

VoucherLine LineCopier::open_part(const Cbtes& origin, const CbtesItems& source) {
  VoucherLine line = fulfilling(source, source.cantidad_saldo);
  take_packages(line, source);
  const Decimal units = units_of(line);
  if (!context_.param_on("Acumula_Pedi_Obse")) line.observacion.clear();
  const bool same_prices = set_prices(line, origin, source);
  line.precio_lista = reprice_ ? line.precio : source.precio_lista;
  if (category_.charges_vat()) {
    // A source line without a rate falls back on the rate of its product.
    category_.rate(line, source.porc_iva.is_zero() ? suite::vat_rate(context_.sql, product(line.id_producto))
                                                   : source.porc_iva.value());
  }

  // The amounts are reached in one of three ways. Export prices absorb the VAT, and an order works
  // from the net; otherwise the source's final amount is shared out, or the amounts are built up
  // from the unit price when that cannot serve.
  if (export_includes_vat_) {
    include_vat_in_prices(line, source.porc_iva);
    set_net_amount(line, line.precio_grav * units, line_vat_);
  } else if (line_vat_ == suite::LineVat::on_stored_net) {
    set_net_amount(line, line.precio_grav * units, line_vat_);
  } else if (!same_prices || source.cantidad.is_zero() || context_.param_int("REC_ITEM_FAC_PED") == 1) {
    // The source's final amount is no guide once prices were converted or taken from a list, and a
    // source quantity of 0 could not be divided by.
    set_amounts_by_unit(line, units);
  } else {
    // The customer pays what the source said, or its share of it, and the price follows from that.
    line.imp_final = source.imp_final * line.cantidad / source.cantidad;
    price_from_final_amount(line, units);
  }
  return line;
}

VoucherLine LineCopier::chosen_part(const Cbtes& origin, const CbtesItems& source) {
  VoucherLine line = fulfilling(source, source.cantidad);
  if (suite::is_priced_by_packages(product(line.id_producto))) {
    // The source carries the chosen quantity as its own, so the share of packages has to be
    // measured against the stored line.
    take_packages(line, context_.sql.find_or_blank<CbtesItems>(source.id_trans, source.item));
  }
  const Decimal units = units_of(line);
  set_prices(line, origin, source);
  line.precio_lista = suite::produc_precio_lista(context_, voucher_.cbt.id_lista, line.id_producto);
  category_.rate(line, source.porc_iva);
  if (export_includes_vat_) include_vat_in_prices(line, line.porc_iva);
  // Rounds the total of the line, whereas set_amounts_by_unit rounds each unit. For letter B, 3
  // units at 10.20 and 21 percent give 37.026, so 37, here, but 12 * 3 = 36 there.
  set_amounts(line, units, rounded_for_letter(plus_percent(line.precio_grav * units, line.porc_iva)));
  return line;
}

// The origin link is left unset, so the source stays open. A deduction turns quantity and net
// negative while prices stay positive: 2 units at 50 become -2 units and a net of -100.
VoucherLine LineCopier::duplicate(const Cbtes& origin, const CbtesItems& source, bool deducted) {
  const Decimal factor = factor_for(origin.id_moneda);
  const int sign = deducted ? -1 : 1;
  VoucherLine line = copy_details(source);
  if (line.descripcion_producto.empty()) line.descripcion_producto = line.descripcion_detallada;
  line.flag_qa = source.flag_qa;
  line.id_pais = source.id_pais;
  line.cantidad = sign * source.cantidad;
  line.precio = source.precio * factor;
  line.precio_grav = source.precio_grav * factor;
  line.bonif = source.bonif;
  category_.rate(line, source.porc_iva);
  set_net_amount(line, sign * source.imp_gravado * factor);
  return line;
}

// Each source line counts as 1 whatever its quantity. The positions are remembered between calls,
// so several origins can add to the same lines, provided that the caller passes the same list and
// neither reorders it nor removes from it.
void LineCopier::count_for_insurer(const Cbtes& origin, VoucherLines& lines) {
  for (const CbtesItems& source : context_.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == origin.id_trans)) {
    const Productos& delivered = product(source.id_producto);
    // The second lookup may add to the cache while `delivered` refers into it; a std::map keeps
    // such references valid.
    const Productos& billed = product(trim(delivered.id_producto_externo));
    // Skips products that have no external code, or one that is not on file.
    if (billed.id_producto.empty()) continue;

    // The size before the insertion is the position that a newly added line is about to take.
    const auto [place, is_first] = insurer_lines_.try_emplace(billed.id_producto, lines.size());
    if (is_first) {
      VoucherLine& added = lines.emplace_back(line_of_product(context_.sql, voucher_.cbt, billed));
      added.precio_grav = added.precio = billed.precio_gravado * factor_for(billed.id_moneda);
    }
    VoucherLine& line = lines[place->second];
    line.cantidad_saldo = line.bultos = line.cantidad += 1;
    line.despacho = is_first ? billed.despacho : delivered.despacho;
    set_amounts_by_unit(line, line.cantidad);
  }
}

// A blank id is answered without a query, and a product that is not found is cached blank as well.
const Productos& LineCopier::product(const std::string& id) {
  if (!products_.contains(id)) products_[id] = id.empty() ? Productos{} : context_.sql.find_or_blank<Productos>(id);
  return products_[id];
}

// Leaves quantity, prices and VAT for the caller to set. The detailed description comes from the
// product and not from the source line.
VoucherLine LineCopier::copy_details(const CbtesItems& source) {
  VoucherLine line;
  line.id_producto = source.id_producto;
  line.descripcion_producto = source.descripcion_producto;
  line.descripcion_detallada = product(source.id_producto).descripcion_detallada;
  line.id_unidad_medida = source.id_unidad_medida;
  line.bultos = source.bultos;
  line.lote = source.lote;
  line.analisis = source.analisis;
  line.serie = source.serie;
  line.despacho = source.despacho;
  line.fecha_qa_d = source.fecha_qa_d;
  line.fecha_qa_t = source.fecha_qa_t;
  line.fecha_venc_d = source.fecha_venc_d;
  line.fecha_venc_t = source.fecha_venc_t;
  line.observacion = source.observacion;
  line.id_cliente = source.id_cliente;
  line.razon_social = names_.of(source.id_cliente);
  return line;
}

VoucherLine LineCopier::fulfilling(const CbtesItems& source, const Decimal& quantity) {
  VoucherLine line = copy_details(source);
  line.cantidad_saldo = line.cantidad = quantity;
  line.id_cta_banco = source.id_cta_banco;
  line.origin = hand_over(source);
  return line;
}

// Where the packages alone are charged for, a part of the line has its share of them.
void LineCopier::take_packages(VoucherLine& line, const CbtesItems& whole) {
  // With flag "B", 6 packages for 12 units and 4 units taken give 2 packages. A whole without
  // quantity cannot be shared, so its packages are kept as they are.
  const bool shared = product(line.id_producto).flag_calc_importe == "B" && !whole.cantidad.is_zero();
  line.bultos = shared ? whole.bultos * line.cantidad / whole.cantidad : whole.bultos.value();
}

// A source that says nothing of packages was priced by its quantity.
Decimal LineCopier::units_of(const VoucherLine& line) {
  return line.bultos.is_zero() ? line.cantidad.value() : suite::priced_units(line, product(line.id_producto));
}

// Sets price, discounted price and discount, from the lists or from the source. Prices from the
// lists count as different even when they happen to be equal.
bool LineCopier::set_prices(VoucherLine& line, const Cbtes& origin, const CbtesItems& source) {
  if (reprice_) {
    const Cbtes& cbt = voucher_.cbt;
    const suite::ListPrice price =
        suite::produc_precio(context_, line.id_producto, {cbt.id_lista, customer_list_}, cbt.id_moneda);
    line.precio_grav = line.precio = price.precio;
    line.bonif = price.bonif;
    return false;
  }
  const Decimal factor = factor_for(origin.id_moneda);
  // A source without a price has its discounted price in both fields, and discount_of then gives
  // 0, which agrees.
  line.precio = (source.precio.is_zero() ? source.precio_grav : source.precio) * factor;
  line.precio_grav = source.precio_grav * factor;
  // Without it, correcting the quantity would bring the line back to its undiscounted price.
  line.bonif = discount_of(source);
  return factor == 1;
}

void LineCopier::include_vat_in_prices(VoucherLine& line, const Decimal& rate) const {
  line.precio = plus_percent(line.precio, rate);
  line.precio_grav = plus_percent(line.precio_grav, rate);
  // Cleared last, because chosen_part passes the line's own rate and both prices above still need
  // it.
  line.porc_iva = 0;
}

// A final consumer is charged whole units of money.
Decimal LineCopier::rounded_for_letter(const Decimal& final_amount) const {
  return voucher_.type.letra == "B" ? final_amount.rounded(0) : final_amount;
}

void LineCopier::set_amounts_by_unit(VoucherLine& line, const Decimal& units) const {
  set_amounts(line, units, rounded_for_letter(plus_percent(line.precio_grav, line.porc_iva)) * units);
}

// Prices in a currency that is not on file come out as 0, for the clerk to type.
Decimal LineCopier::factor_for(const std::string& currency) {
  // The factor is asked for once per currency, so every line priced by this copier uses the same
  // one.
  if (!factors_.contains(currency)) factors_[currency] = conversion_factor(context_, currency, voucher_).value_or(0);
  return factors_[currency];
}

}  // namespace zelvor::sales
