/*
 * Lays out the rows and totals of the invoicing query in two shapes, a sideways printed report and
 * a delimited file. Both match cells to columns by position alone, so a column added to either
 * needs its cell at the same place in the list of values. The amounts are taken as they stand in
 * the rows, with no conversion here.
 */
#include "sales/invoice_admin/invoicing_report.h"

#include "runtime/concat.h"
#include "suite/sales_reports/table_report.h"

namespace zelvor::sales {
namespace {

suite::ReportColumn amount(std::string heading) { return {std::move(heading), 25, "n-12.2"}; }

// In the order of the report's last five columns, with perceptions before the total, and not in
// the order of the struct's fields.
Values cells_of(const InvoicedTotal& total) {
  return {total.exento, total.gravado, total.iva, total.percepciones, total.total};
}

// Blanks cell by cell: a line with only its exempt amount at zero loses that one figure, and a
// line of zeros keeps just its label.
Values blank_when_zero(Values cells) {
  for (Value& cell : cells) {
    if (cell.empty()) cell = {};
  }
  return cells;
}

}  // namespace

ui::Report invoicing_report(suite::Context& context, const InvoicedRows& rows, const InvoicingTotals& totals,
                            Date desde, Date hasta) {
  suite::TableReport report(context, "DETALLE DE FACTURACION",
                            {{"Fecha", 18, "d6"},
                             {"Cbte", 11},
                             {"Nro.", 15, "n_8"},
                             {"Cliente", 14, "n_6"},
                             {""},
                             {"Vend.", 12},
                             {"", 10},
                             {"", 10},
                             {"", 17, "n-10.3"},
                             amount("I.Exento"),
                             amount("Imp.Grav."),
                             amount("Imp.Iva"),
                             amount("I.Percep"),
                             amount("I.Total")},
                            suite::TableReport::sideways);
  // The report is dated by the end of the period and not by the day of printing.
  report.issued(hasta);
  report.filter(concat("Fecha Desde: ", show(desde, "d6"), "   Hasta: ", show(hasta, "d6")));
  for (const InvoicedRow& row : rows) {
    report.row({row.fecha, row.id_tipo_cbte, row.cbte_nro, row.id_cliente, row.destinatario, row.id_vendedor,
                row.cond_zlv, row.id_moneda, row.cotizacion, row.amounts.exento, row.amounts.gravado, row.amounts.iva,
                row.percepciones, row.amounts.total});
  }
  report.total("TOTALES:   ");
  // The pesos line shows its zeros. The other two blank theirs, so a period without foreign
  // currency prints their labels alone.
  report.total("Pesos", cells_of(totals.pesos));
  report.total("Dolares", blank_when_zero(cells_of(totals.dollars)));
  report.total("Otras Monedas", blank_when_zero(cells_of(totals.others)));
  return report.finish();
}

DelimitedExport invoicing_export(suite::Context& context) {
  using enum DelimitedExport::Kind;
  return {context,
          "Facturas.csv",
          {{"FECHA", date},
           {"TIPO.CBTE", text},
           {"NUMERO", text},
           {"COD.CLIENTE", text},
           {"RAZON SOCIAL", text},
           {"Cond.Zlv", number},
           {"MONEDA", text},
           {"COTIZACION", number},
           {"IMP.EXENTO", number},
           {"IMP.GRAVADO", number},
           {"IMP.IVA", number},
           {"IMP.TOTAL", number}}};
}

// Twelve values per row, in the order of the columns in invoicing_export. The seller and the
// perceptions, which the report prints, are not among them.
std::vector<Values> exported(const InvoicedRows& rows) {
  std::vector<Values> lines;
  for (const InvoicedRow& row : rows) {
    lines.push_back({row.fecha, row.id_tipo_cbte, row.cbte_nro, row.id_cliente, row.destinatario, row.cond_zlv,
                     row.id_moneda, row.cotizacion, row.amounts.exento, row.amounts.gravado, row.amounts.iva,
                     row.amounts.total});
  }
  return lines;
}

}  // namespace zelvor::sales
