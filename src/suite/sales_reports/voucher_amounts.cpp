/*
 * Works out the figures that a voucher prints, so that the subtotal plus the adjustments always
 * gives the stored total. Whether VAT is itemised is decided first, since it settles if prices
 * carry VAT and where the tax is listed. Goods come next and set the subtotal, then VAT and
 * perceptions are added, and whatever is still missing becomes a last adjustment. Amounts under
 * taxes are informative and take no part in that sum.
 */
#include "suite/sales_reports/voucher_amounts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "suite/data/context.h"
#include "tables/cbtes_reten.h"
#include "tables/cbtes_reten_tipos.h"

namespace zelvor::suite {
namespace {

struct VatRate {
  Decimal percent;
  Decimal base;
  Decimal vat;
};

std::array<VatRate, 3> vat_rates(const Cbtes& cbt) {
  return {{{cbt.porc_iva, cbt.imp_gravado, cbt.imp_iva},
           {cbt.porc_iva2, cbt.imp_gravado2, cbt.imp_iva2},
           {cbt.porc_iva3, cbt.imp_gravado3, cbt.imp_iva3}}};
}

// Already net of both discounts, which is why add_goods() adds them back to compare it with the
// lines.
Decimal net_of(const Cbtes& cbt) {
  return cbt.imp_gravado + cbt.imp_gravado2 + cbt.imp_gravado3 + cbt.imp_exento + cbt.imp_nogravado;
}

Decimal vat_of(const Cbtes& cbt) { return cbt.imp_iva + cbt.imp_iva2 + cbt.imp_iva3; }

template <class Items>
Decimal sum(const Items& items) {
  Decimal total;
  for (const auto& item : items) total += item.amount;
  return total;
}

// Zero amounts are dropped here, so callers can pass every figure without testing it.
void add(std::vector<NamedAmount>& amounts, std::string label, const Decimal& amount) {
  if (!amount.is_zero()) amounts.push_back({std::move(label), amount});
}

// A rate of 10.5 gives "IVA 10,5 %"; a rate of zero leaves the label alone.
std::string with_percent(const std::string& label, const Decimal& percent) {
  return percent.is_zero() ? label : label + " " + show_number(percent, 0) + " %";
}

// A voucher without a fiscal letter of its own follows the letter that its customer would be given.
bool itemises_vat(const PrintedVoucher& voucher) {
  const Text<1>& letter = voucher.type.letra;
  if (letter == "A" || letter == "M") return true;
  return letter != "B" && letter != "C" && letter != "E" && voucher.vat_category.letra == "A";
}

// A line counts as taxed only if the voucher has a VAT amount other than zero at the same rate;
// otherwise its rate prints as 0. When VAT is not itemised, price and amount both take it in.
PricedLine price_line(const Cbtes& cbt, const CbtesItems& line, bool itemised) {
  const bool taxed = std::ranges::any_of(
      vat_rates(cbt), [&](const VatRate& rate) { return rate.percent == line.porc_iva && !rate.vat.is_zero(); });
  PricedLine priced{line, taxed ? line.porc_iva.value() : 0, line.precio.is_zero() ? line.precio_grav : line.precio,
                    line.imp_gravado};
  if (taxed && !itemised) {
    // To the cent, unless the quantity would then multiply it into another amount.
    const Decimal exact = priced.price * (1 + priced.vat_rate / 100);
    // A price of 0.333 at 21 % is 0.40293. For 100 units, 0.40 would give 40.00 where the exact
    // price gives 40.29, so four places are kept: 0.4029.
    const bool cents_will_do = (exact.rounded(2) * line.cantidad).rounded(2) == (exact * line.cantidad).rounded(2);
    priced.price = exact.rounded(cents_will_do ? 2 : 4);
    priced.amount += line.imp_iva;
  }
  return priced;
}

// The lines and the two discounts on them.
void add_goods(VoucherAmounts& amounts, const PrintedVoucher& voucher) {
  const Cbtes& cbt = voucher.cbt;
  const Decimal net = net_of(cbt);
  const Decimal discounted = amounts.itemises_vat ? net : net + vat_of(cbt);
  // Discounts are stored without VAT and must grow along with the prices: net 1000 and VAT 210
  // give 1.21, so a discount of 100 shows as 121. A net of zero keeps them as they are and avoids
  // the division.
  const Decimal scale = net.is_zero() ? 1 : discounted / net;
  const Decimal bonus = (cbt.imp_bonificacion * scale).rounded(2);
  const Decimal special = (cbt.imp_descespecial * scale).rounded(2);

  Decimal unlisted = net + cbt.imp_bonificacion + cbt.imp_descespecial;
  for (const CbtesItems& line : voucher.lines) {
    amounts.lines.push_back(price_line(cbt, line, amounts.itemises_vat));
    unlisted -= line.imp_gravado;
  }
  // Amounts typed by rate have no line of their own. Any other difference comes of rounding each line's VAT.
  Decimal difference = discounted + bonus + special - sum(amounts.lines);
  if (!unlisted.is_zero()) {
    // The extra line takes the whole difference, rounding included, and leaves zero behind so that
    // no rounding adjustment is added on top.
    PricedLine& rest = amounts.lines.emplace_back(PricedLine{.amount = std::exchange(difference, 0)});
    rest.line.descripcion_producto = voucher.lines.empty() ? "Conceptos varios" : "Otros conceptos";
  }
  // Summed only now, so that it includes the extra line.
  amounts.subtotal = sum(amounts.lines);
  add(amounts.adjustments, with_percent("Bonificación", cbt.porc_bonificacion), -bonus);
  add(amounts.adjustments, with_percent("Descuento especial", cbt.porc_descespecial), -special);
  add(amounts.adjustments, "Redondeo", difference);
}

// VAT held in the prices is listed under taxes only, as an adjustment would charge it twice. When
// itemised it is an adjustment, and the taxable bases go under taxes.
void add_vat(VoucherAmounts& amounts, const Cbtes& cbt) {
  if (!amounts.itemises_vat) {
    if (vat_of(cbt).is_zero()) return;
    amounts.tax_heading = "Régimen de Transparencia Fiscal al Consumidor (Ley 27.743)";
    add(amounts.taxes, "IVA contenido", vat_of(cbt));
    return;
  }
  for (const VatRate& rate : vat_rates(cbt)) {
    add(amounts.taxes, with_percent("Neto gravado", rate.percent), rate.base);
    add(amounts.adjustments, with_percent("IVA", rate.percent), rate.vat);
  }
  add(amounts.taxes, "Exento", cbt.imp_exento);
  add(amounts.taxes, "No gravado", cbt.imp_nogravado);
}

// The rows are stored in national currency. Internal taxes are among them, but are already part of the prices.
void add_perceptions(VoucherAmounts& amounts, db::Sql& sql, const Cbtes& cbt) {
  // A missing rate counts as 1, which leaves the amounts unconverted.
  const Decimal rate = cbt.cotizacion.is_zero() ? 1 : cbt.cotizacion.value();
  std::vector<NamedAmount> perceptions;
  for (const CbtesReten& row : sql.select<CbtesReten>(col(&CbtesReten::id_trans) == cbt.id_trans)) {
    const auto type = sql.find_or_blank<CbtesRetenTipos>(row.id_tipo_reten);
    const std::string name = type.descripcion.empty() ? row.id_tipo_reten.str() : type.descripcion.str();
    const bool per_unit = type.reten_sobre.str().find('K') != std::string::npos;
    add(type.tipo_imp == "I" ? amounts.taxes : perceptions, per_unit ? name : with_percent(name, row.porc),
        (row.importe / rate).rounded(2));
  }

  // Converting each row may lose a cent, which the last one takes.
  const Decimal rest = cbt.imp_percep - sum(perceptions);
  // Two rows of 10.004 round to 10.00 each; against a stored 20.01 the missing 0.01 is under the
  // limit of 0.02, and the last becomes 10.01. With no rows the limit is zero and the test fails,
  // so back() is never called on an empty list.
  if (rest.abs() < 0.01_d * perceptions.size()) {
    perceptions.back().amount += rest;
  } else {
    // Rows that do not explain the stored figure are replaced by that figure on a single line.
    perceptions.clear();
    add(perceptions, "Percepciones", cbt.imp_percep);
  }
  amounts.adjustments.insert(amounts.adjustments.end(), perceptions.begin(), perceptions.end());
}

}  // namespace

VoucherAmounts voucher_amounts(Context& context, const PrintedVoucher& voucher) {
  VoucherAmounts amounts{.itemises_vat = itemises_vat(voucher)};
  add_goods(amounts, voucher);
  add_vat(amounts, voucher.cbt);
  add_perceptions(amounts, context.sql, voucher.cbt);
  // Has to come last, as it closes the gap: subtotal 1000 and VAT 210 against a total of 1215
  // leave 5 here.
  add(amounts.adjustments, "Otros importes", voucher.cbt.imp_total - amounts.subtotal - sum(amounts.adjustments));
  return amounts;
}

}  // namespace zelvor::suite
