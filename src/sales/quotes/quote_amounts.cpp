/*
 * Works out a quote's line amounts and, from those, its header. The lines must be done first,
 * since quote_totals only sums the imp_gravado it finds; calcular_totales_presupuesto keeps that
 * order. An edit in place goes through recalcular_item_editado, which also renews the line's VAT
 * and final amount.
 */
#include "sales/quotes/quote_amounts.h"

#include <algorithm>
#include <map>

#include "runtime/percentages.h"
#include "sales/voucher_rules/totals.h"
#include "suite/data/item_amounts.h"

namespace zelvor::sales {

void calcular_item_presupuesto(VoucherLine& line, const Productos* product, bool without_amounts) {
  if (product != nullptr && without_amounts) {
    line.precio_grav = 0;
    line.imp_gravado = line.imp_final = line.imp_iva = 0;
    return;
  }
  const Decimal units = product != nullptr ? suite::priced_units(line, *product) : Decimal(line.cantidad);
  line.imp_gravado = Decimal(line.precio_grav) * units;
}

void recalcular_item_editado(VoucherLine& line, const Productos* product, bool without_amounts) {
  calcular_item_presupuesto(line, product, without_amounts);
  // Needs the taxable amount set by the call above, so the two steps cannot be swapped.
  suite::set_net_amount(line, line.imp_gravado, suite::LineVat::on_stored_net);
}

void quote_totals(Cbtes& cbt, std::span<const VoucherLine> lines, bool charges_vat) {
  Decimal nogravado, exento;
  std::array<Decimal, 3> gravado;
  for (const VoucherLine& line : lines) {
    switch (const VatBase base = vat_base(cbt, line.porc_iva, charges_vat, VatBaseOptions::of_quote())) {
      case VatBase::exempt:
        exento += line.imp_gravado;
        break;
      case VatBase::non_taxed:
        nogravado += line.imp_gravado;
        break;
      default:
        // The enumerator's value is the index, so the three taxed bases must stay numbered 0 to 2.
        gravado[static_cast<std::size_t>(base)] += line.imp_gravado;
    }
  }
  // The sign is dropped from the sum, not from each line: -100 and 30 store 70.
  cbt.imp_nogravado = nogravado.abs();
  cbt.imp_exento = exento.abs();
  cbt.imp_gravado = gravado[0].abs();
  cbt.imp_gravado2 = gravado[1].abs();
  cbt.imp_gravado3 = gravado[2].abs();
  cbt.imp_iva = percent_of(cbt.imp_gravado, cbt.porc_iva);
  cbt.imp_iva2 = percent_of(cbt.imp_gravado2, cbt.porc_iva2);
  cbt.imp_iva3 = percent_of(cbt.imp_gravado3, cbt.porc_iva3);
  // With VAT amounts of 21 and 10.50 the third becomes 15.75. It has to be replaced before the
  // total below adds it.
  if (trim(cbt.id_iva.str()) == "RNI") cbt.imp_iva3 = (Decimal(cbt.imp_iva) + cbt.imp_iva2) / 2;
  cbt.imp_total = Decimal(cbt.imp_nogravado) + cbt.imp_gravado + cbt.imp_gravado2 + cbt.imp_gravado3 + cbt.imp_exento +
                  cbt.imp_iva + cbt.imp_iva2 + cbt.imp_iva3 + cbt.imp_adicional1 + cbt.imp_adicional2 + cbt.imp_percep;
  cbt.saldo = cbt.imp_total;
  // The customer's bonus and special discount are shown on the quote, and left for the order to take.
  cbt.imp_bonificacion = cbt.imp_descespecial = 0;
}

void calcular_totales_presupuesto(db::Sql& sql, Voucher& quote, bool without_amounts) {
  // Each product is read once however many lines name it, and a product not found is remembered
  // too.
  std::map<std::string, std::optional<Productos>> products;
  for (VoucherLine& line : quote.lines) {
    auto [found, fresh] = products.try_emplace(trim(line.id_producto.str()));
    if (fresh) found->second = sql.find<Productos>(line.id_producto);
    calcular_item_presupuesto(line, found->second ? &*found->second : nullptr, without_amounts);
  }
  quote_totals(quote.cbt, quote.lines, suite::charges_vat(sql, quote.cbt));
}

Decimal taxable_subtotal(std::span<const VoucherLine> lines) {
  Decimal sum;
  for (const VoucherLine& line : lines) sum += line.imp_gravado;
  return sum;
}

}  // namespace zelvor::sales
