/*
 * Builds the report of a voucher with prices. voucher_amounts works out the lines, taxes and
 * adjustments first, because whether VAT is itemised decides the columns. The frame comes from
 * voucher_sheet with the commercial terms in its heading; lines, instalments and observations
 * follow as rows, and the totals go in a band of their own. Quantities and prices pass through
 * show_number, which adds decimals when a value needs them.
 */
#include "suite/sales_reports/priced_sheet.h"

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/voucher_description.h"
#include "suite/sales_reports/voucher_amounts.h"
#include "tables/cbtes_cond_pago.h"
#include "tables/cbtes_cond_zlvs.h"
#include "tables/clientes_ctacte.h"
#include "tables/vendedores.h"

namespace zelvor::suite {
namespace {

// What a credit or debit note corrects.
SheetField associated(Context& context, const Cbtes& cbt) {
  // A "P" means that the note corrects a period and not one voucher. Otherwise the voucher of
  // origin is named, and the field is empty if it is not found.
  if (cbt.flag_tipo_asoc == "P") {
    return {"Período asociado:", show(cbt.periodo_asoc_desde, "d6") + " al " + show(cbt.periodo_asoc_hasta, "d6")};
  }
  const std::optional<Cbtes> origin = context.sql.find<Cbtes>(cbt.id_trans_origen);
  if (!origin) return {};
  return {"Cbte. asociado:", cbtes_descrip(context, *origin)};
}

std::vector<SheetField> terms(Context& context, const PrintedVoucher& voucher) {
  db::Sql& sql = context.sql;
  const Cbtes& cbt = voucher.cbt;
  // A due date is given only when it is later than the voucher's own date, and the currency only
  // when it is foreign; otherwise those values are blank.
  return {{"Condición de venta:", sql.find_or_blank<CbtesCondPago>(cbt.id_cond_pago).descripcion},
          {"Cond. comercial:", sql.find_or_blank<CbtesCondZlvs>(cbt.id_cond_zlv).descripcion},
          {"Vencimiento:", cbt.fecha_venc_d > cbt.fecha_d ? show(cbt.fecha_venc_d, "d6") : ""},
          {"Moneda:", voucher.in_foreign_currency ? voucher.currency.descripcion.str() : ""},
          {"Vendedor:", sql.find_or_blank<Vendedores>(cbt.id_vendedor).descripcion},
          {"Remito:", cbt.remito_nro},
          {"Pedido:", cbt.pedido_nro},
          {"Referencia:", cbt.cbte_nro_externo},
          associated(context, cbt)};
}

// line_cells adds its VAT cell under the same flag and at the same place. Both must get the same
// itemises_vat, or the amounts would fall under the wrong headings.
ReportColumns line_columns(bool itemises_vat) {
  std::vector<ReportColumn> columns{{"Código", 26},
                                    {"Descripción", 0, {}, ReportColumn::wrapped},
                                    {"Cantidad", 18, "n-13.2"},
                                    {"Precio unit.", 24, "n-17.2"},
                                    {"% Bonif.", 15, "n-6.2B"}};
  if (itemises_vat) columns.push_back({"% IVA", 13, "n-6.2B"});
  columns.push_back({"Importe", 27, "n-17.2"});
  return {columns, sheet_width};
}

Values line_cells(const PricedLine& priced, bool itemises_vat) {
  const CbtesItems& line = priced.line;
  // Starts from no decimals, so 3 packages show as "3" while 2.5 keeps its decimal.
  const std::string packages = line.bultos.is_zero() ? "" : "Bultos: " + show_number(line.bultos, 0);
  const std::string details = join_filled({packages, traceability(line)}, " - ");
  // The description cell holds up to three parts, one below the other: the product, the packages
  // with the traceability, and the remark. A zero quantity or price is left blank, so a line that
  // carries just text shows no zeros there; the amount is added regardless.
  Values cells{line.id_producto, join_filled({line.descripcion_producto, details, trim(line.observacion)}, "\n"),
               line.cantidad.is_zero() ? "" : show_number(line.cantidad),
               priced.price.is_zero() ? "" : show_number(priced.price), line.bonif};
  if (itemises_vat) cells.push_back(priced.vat_rate);
  cells.push_back(priced.amount);
  return cells;
}

// A single instalment is the due date that the heading gives.
void add_instalments(ui::Report& report, db::Sql& sql, int id_trans) {
  const auto instalments = sql.select<ClientesCtacte>(col(&ClientesCtacte::id_trans) == id_trans);
  if (instalments.size() < 2) return;

  const ReportColumns columns({{"Cuota", 20}, {"Vencimiento", 26, "d6"}, {"Importe", 0, "n-17.2"}}, 76);
  // The section title and the column headings share one band.
  append(report.rows.emplace_back(section("Cuotas")), columns.headings());
  for (const ClientesCtacte& instalment : instalments) {
    // The first instalment goes into that same band and the later ones get their own. The band
    // must stay a reference, or the row would be written to a copy. With three instalments the
    // first reads "1 de 3".
    ui::Band& band = &instalment == &instalments.front() ? report.rows.back() : report.rows.emplace_back();
    // The amount is printed without its sign, whichever way the account entry was stored.
    append(band, columns.row({concat(instalment.nro_cuota, " de ", instalments.size()), instalment.fecha_vence_d,
                              instalment.importe.abs()}));
  }
}

ui::Band totals(const PrintedVoucher& voucher, const VoucherAmounts& amounts) {
  constexpr int half = sheet_width / 2;
  constexpr int inset = 3;
  ui::Band band;
  // Both pens write on the same band from the same height, taxes in the left half and the sums in
  // the right, each kept 3 away from the edges of its half.
  Pen taxes(band, inset, 4, half - 2 * inset);
  taxes.text(amounts.tax_heading, {.points = 7, .bold = true});
  for (const auto& [label, amount] : amounts.taxes) taxes.amount(label, show_number(amount));

  Pen sum(band, half + inset, 4, half - 2 * inset);
  sum.amount("Subtotal", show_number(amounts.subtotal), {.bold = true});
  for (const auto& [label, amount] : amounts.adjustments) sum.amount(label, show_number(amount));
  // Taken after both halves are written, so it is the height of the longer one, and both frames
  // are drawn equally tall from it.
  const int height = band.height;
  Pen(band, 0, 2, half).box(height);
  Pen(band, half, 2, half).box(height);
  append(band, total_band(voucher));

  const Cbtes& cbt = voucher.cbt;
  // Without a rate there is no equivalent to state. A total of 100.00 at a rate of 1000 is given
  // as 100000.00 in national currency.
  if (voucher.in_foreign_currency && !cbt.cotizacion.is_zero()) {
    // Starts at the band's current height, so it must come after total_band is appended to land
    // below it.
    Pen(band, 1, band.height, sheet_width - 2)
        .text(concat("Al tipo de cambio de ", show_number(cbt.cotizacion), ", el total equivale a $ ",
                     show(cbt.imp_total * cbt.cotizacion, "n-20.2"), "."));
  }
  return band;
}

}  // namespace

ui::Report priced_sheet(Context& context, const PrintedVoucher& voucher, const SheetTitle& title) {
  const VoucherAmounts amounts = voucher_amounts(context, voucher);
  const ReportColumns columns = line_columns(amounts.itemises_vat);

  ui::Report report = voucher_sheet(voucher, title, terms(context, voucher));
  // The headings belong to the page header, so they are repeated on every page that the lines run
  // to.
  append(report.page_header, columns.headings());
  for (const PricedLine& line : amounts.lines)
    report.rows.push_back(columns.row(line_cells(line, amounts.itemises_vat)));
  add_instalments(report, context.sql, voucher.cbt.id_trans);
  add_section(report, "Observaciones", voucher.cbt.observacion);
  report.totals = totals(voucher, amounts);
  return report;
}

}  // namespace zelvor::suite
