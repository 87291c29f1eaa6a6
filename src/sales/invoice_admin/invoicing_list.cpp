/*
 * Reads the vouchers of an invoicing search into rows, converts their amounts and adds them up.
 * cargar_facturacion applies the sign and the peso rate once, while reading, and keeps a copy of
 * the result in each row. convertir_importes works from that copy, and totalizar sums whatever the
 * rows hold at that moment, so it has to run again after a conversion or correction.
 */
#include "sales/invoice_admin/invoicing_list.h"

#include <array>

#include "suite/data/currencies.h"

namespace zelvor::sales {
namespace {

// Lets the loops below treat the four amounts alike. Perceptions are not among them, so conversion
// passes them by and totalizar adds them on its own.
constexpr std::array amount_fields{&InvoicedAmounts::exento, &InvoicedAmounts::gravado, &InvoicedAmounts::iva,
                                   &InvoicedAmounts::total};

constexpr std::string_view select_vouchers =
    "select cbtes.fecha, cbtes.id_tipo_cbte, cbtes.comprobante_nro, cbtes.id_cliente, cbtes.destinatario,"
    " cbtes.id_cond_zlv, cbtes.id_vendedor, cbtes.id_moneda, cbtes.cotizacion, cbtes_tipos.compromete_factura,"
    " cbtes.imp_exento + cbtes.imp_nogravado, cbtes.imp_gravado + cbtes.imp_gravado2 + cbtes.imp_gravado3,"
    " cbtes.imp_iva + cbtes.imp_iva2 + cbtes.imp_iva3, cbtes.imp_total, cbtes.imp_percep"
    " from cbtes join cbtes_tipos on cbtes_tipos.id_tipo_cbte = cbtes.id_tipo_cbte where ";
// Positions in the select list above. A column added or moved there must be added or moved here
// too, or the amounts are read from the wrong place.
enum Selected {
  fecha,
  tipo,
  nro,
  cliente,
  destinatario,
  cond,
  vendedor,
  moneda,
  rate,
  sign,
  exento,
  gravado,
  iva,
  total,
  percep
};

// The sign and the rate make one factor for every amount, perceptions included. With sign -1, rate
// 1000 and total 50, a search in pesos gives -50000 and one without gives -50. An empty rate
// leaves the factor alone.
InvoicedRow row_of(const db::Row& voucher, const InvoicingSearch& search) {
  Decimal factor = search.signed_by_type ? voucher[sign].decimal() : 1;
  if (search.in_pesos && !voucher[rate].empty()) factor *= voucher[rate].decimal();
  const auto amount = [&](Selected column) { return voucher[column].decimal() * factor; };

  InvoicedRow row{.fecha = voucher[fecha].date(),
                  .id_tipo_cbte = voucher[tipo].text(),
                  .cbte_nro = voucher[nro].integer(),
                  .id_cliente = voucher[cliente].integer(),
                  .destinatario = voucher[destinatario].text(),
                  .cond_zlv = voucher[cond].text(),
                  .id_vendedor = voucher[vendedor].text(),
                  .id_moneda = voucher[moneda].text(),
                  .cotizacion = voucher[rate].decimal(),
                  .amounts = {amount(exento), amount(gravado), amount(iva), amount(total)},
                  .percepciones = amount(percep)};
  // Taken after the factor is applied, so undoing a conversion brings back signed amounts, in
  // pesos if the search asked for them.
  row.unconverted = {row.amounts, row.cotizacion, search.in_pesos};
  return row;
}

}  // namespace

// A correction to an unconverted row becomes its new starting point. One made to a converted row
// stays in that currency and gives way to the kept amounts at the next change of currency.
void InvoicedRow::correct(const InvoicedAmounts& corrected) {
  amounts = corrected;
  if (converted_to.empty()) unconverted.amounts = corrected;
}

InvoicedRows cargar_facturacion(suite::Context& context, const InvoicingSearch& search) {
  // The condition follows "where" directly, so it must not be empty. Vouchers of the same date
  // come in id_trans order.
  const std::string statement =
      std::string(select_vouchers) + search.vouchers.sql + " order by cbtes.fecha, cbtes.id_trans";
  InvoicedRows rows;
  for (const db::Row& voucher : context.sql.run(statement, search.vouchers.values).rows) {
    rows.push_back(row_of(voucher, search));
  }
  return rows;
}

void convertir_importes(suite::Context& context, InvoicedRow& row, const std::string& currency) {
  if (row.converted_to == currency) return;
  const InvoicedRow::Unconverted& own = row.unconverted;
  InvoicedAmounts amounts = own.amounts;
  Decimal applied_rate = own.cotizacion;
  if (!currency.empty()) {
    const std::string from = own.in_pesos ? suite::national_currency(context) : row.id_moneda.str();
    // Amounts already in pesos start at rate 1. The voucher's own rate would otherwise be applied
    // a second time.
    const Decimal from_rate = own.in_pesos ? 1 : applied_rate;
    for (const auto field : amount_fields) {
      const auto converted = suite::importe_convertir(context, from, from_rate, row.fecha, currency, amounts.*field);
      amounts.*field = converted.amount;
      applied_rate = converted.applied_rate;
    }
  }
  row.amounts = amounts;
  row.cotizacion = applied_rate;
  row.converted_to = currency;
}

InvoicingTotals totalizar(const InvoicedRows& rows, bool all_in_pesos) {
  InvoicingTotals totals;
  for (const InvoicedRow& row : rows) {
    // A row in DOL counts under dollars, or under pesos when all_in_pesos is set. A code other
    // than PES and DOL falls into others.
    InvoicedTotal& group = all_in_pesos || row.id_moneda == "PES" ? totals.pesos
                           : row.id_moneda == "DOL"               ? totals.dollars
                                                                  : totals.others;
    for (const auto field : amount_fields) group.*field += row.amounts.*field;
    group.percepciones += row.percepciones;
  }
  return totals;
}

}  // namespace zelvor::sales
