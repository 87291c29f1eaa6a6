/*
 * Prints a receipt and, as a separate job, the list of its withholdings. For the receipt,
 * settled() and received() turn the rows stored under its id_trans into table cells, add_table()
 * lays them out, and receipt() sets both tables between the voucher's heading and its totals and
 * signatures. The withholdings list goes through TableReport instead, which works out the sum
 * itself. Both jobs take the voucher from load_voucher(), which throws when it does not exist.
 */
#include "suite/sales_reports/receipt_print.h"

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/voucher_description.h"
#include "suite/sales_reports/table_report.h"
#include "suite/sales_reports/voucher_sheet.h"
#include "tables/bancos.h"
#include "tables/cbtes_reten.h"
#include "tables/cbtes_reten_tipos.h"
#include "tables/clientes_ctacte.h"
#include "tables/valores.h"
#include "tables/valores_tarjetas_cred.h"
#include "tables/valores_tipos.h"
#include "tables/vendedores.h"

namespace zelvor::suite {
namespace {

// Each of the receipt's own account rows names the instalment that it collected, or is money left on account.
std::vector<Values> settled(db::Sql& sql, int id_trans) {
  std::vector<Values> rows;
  for (const ClientesCtacte& own : sql.select<ClientesCtacte>(col(&ClientesCtacte::id_trans) == id_trans)) {
    // With an id_trans_o of 0 the label is replaced below, while the dates and the instalment
    // number still come from this row.
    const auto collected = sql.find_or_blank<ClientesCtacte>(own.id_trans_o, own.nro_cuota_o);
    // The amount changes sign on its way to the paper: a stored -500 prints as 500.
    rows.push_back({own.id_trans_o == 0 ? "Pago a cuenta" : collected.descripcion.str(), collected.fecha_d,
                    collected.fecha_vence_d, own.id_moneda, collected.nro_cuota, -own.importe});
  }
  return rows;
}

// Only the end of a card's number is printed.
std::string value_detail(db::Sql& sql, const Valores& value) {
  // A number of four characters or fewer is shown whole; one ending in 7890 prints as "terminada
  // en 7890".
  const std::string& card = value.tarjeta_nro;
  // Without a number the accreditation date is left out too, even if the row holds one.
  const bool cheque = value.valor_nro != 0;
  return join_filled(
      {sql.find_or_blank<Bancos>(value.id_banco).descripcion, cheque ? concat("Nro. ", value.valor_nro) : "",
       cheque ? show(value.fecha_acreditacion, "d6") : "",
       sql.find_or_blank<ValoresTarjetasCred>(value.id_tarjeta).descripcion,
       card.size() > 4 ? "terminada en " + card.substr(card.size() - 4) : card},
      " - ");
}

// Values and withholdings share one table, values first. Its amount column is in national
// currency, so values enter with importe_mn and not with importe.
std::vector<Values> received(db::Sql& sql, int id_trans) {
  std::vector<Values> rows;
  for (const Valores& value : sql.select<Valores>(col(&Valores::id_trans) == id_trans)) {
    const std::string kind = sql.find_or_blank<ValoresTipos>(value.id_tipo_val).descripcion;
    // Equal amounts need no conversion shown. A value of 100 at a rate of 950, with 95000 in
    // importe_mn, adds its currency id and "100,00 a 950,00" to the detail.
    const std::string exchange =
        value.importe == value.importe_mn
            ? ""
            : concat(value.id_moneda, " ", show_number(value.importe), " a ", show_number(value.cotizacion));
    const std::string detail = join_filled({value_detail(sql, value), exchange}, " - ");
    // A kind without a description falls back to its id. An empty detail falls back to the value's
    // own description, unless that would only repeat the kind.
    rows.push_back({kind.empty() ? value.id_tipo_val.str() : kind,
                    detail.empty() && value.descripcion != kind ? value.descripcion.str() : detail, value.importe_mn});
  }
  for (const CbtesReten& withheld : sql.select<CbtesReten>(col(&CbtesReten::id_trans) == id_trans)) {
    rows.push_back({sql.find_or_blank<CbtesRetenTipos>(withheld.id_tipo_reten).descripcion,
                    withheld.nro.is_zero() ? "" : "Certificado Nro. " + withheld.nro.to_string(), withheld.importe});
  }
  return rows;
}

// Title, headings and first row go into one band, so that a page break cannot leave the headings
// without a row; each later row has its own band.
void add_table(ui::Report& report, const std::string& title, const ReportColumns& columns,
               const std::vector<Values>& rows) {
  // Leaving here drops the title along with the table, and rows.front() below needs at least one
  // row.
  if (rows.empty()) return;
  ui::Band& first = report.rows.emplace_back(section(title));
  append(first, columns.headings());
  append(first, columns.row(rows.front()));
  for (std::size_t i = 1; i < rows.size(); ++i) report.rows.push_back(columns.row(rows[i]));
}

ui::Report receipt(db::Sql& sql, const PrintedVoucher& voucher, const std::string& copy) {
  const Cbtes& cbt = voucher.cbt;
  // The exchange rate is filled in for a foreign currency or for any rate above 1; a national
  // receipt at a rate of 1 leaves it blank.
  ui::Report report = voucher_sheet(
      voucher, {.name = "RECIBO", .copy = copy},
      {{"Cobrador:", sql.find_or_blank<Vendedores>(cbt.id_cobrador).descripcion},
       {"Moneda:", voucher.currency.descripcion},
       {"Tipo de cambio:", voucher.in_foreign_currency || cbt.cotizacion > 1 ? show_number(cbt.cotizacion) : ""}});
  add_table(report, "En pago de",
            {{{"Comprobante"},
              {"Fecha", 22, "d6"},
              {"Vencimiento", 24, "d6"},
              {"Moneda", 16},
              {"Cuota", 14, "n3B"},
              {"Importe", 32, "n-17.2"}},
             sheet_width},
            settled(sql, cbt.id_trans));
  add_table(
      report, "Valores recibidos",
      {{{"Forma de pago", 55}, {"Detalle", 0, {}, ReportColumn::wrapped}, {"Importe en $", 32, "n-17.2"}}, sheet_width},
      received(sql, cbt.id_trans));
  add_section(report, "Observaciones", cbt.observacion);
  report.totals = total_band(voucher);
  append(report.totals, signatures({"Firma", "Aclaración"}));
  return report;
}

}  // namespace

// A reprint is a single sheet that does not go through print_copies(); otherwise the sheet is
// built again for each copy label, from the same loaded voucher.
void recibo_imprimir(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  if (context.handover.motivoanulacion == "REIMPRESION") {
    print_or_tell(context, receipt(context.sql, voucher, "REIMPRESIÓN"));
    return;
  }
  print_copies(context, voucher, [&](const std::string& copy) { return receipt(context.sql, voucher, copy); });
}

// The rows are read before the voucher, so a receipt without withholdings ends in a message before
// load_voucher() is reached.
void recibos_imprimirretenciones(Context& context, int id_trans) {
  const auto withheld = context.sql.select<CbtesReten>(col(&CbtesReten::id_trans) == id_trans);
  if (withheld.empty()) {
    context.screen.message("El recibo no tiene retenciones.", "Atención", ui::Icon::information);
    return;
  }
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  TableReport list(context, "RETENCIONES",
                   {{"Retención"},
                    {"Certificado", 30, "n_17B"},
                    {"Fecha", 20, "d6"},
                    {"Base imponible", 28, "n-17.2"},
                    {"%", 16, "n-8.4"},
                    {"Importe", 28, "n-17.2", ReportColumn::summed}});
  list.filter(concat(cbtes_descrip(voucher.cbt, voucher.type), " del ", show(voucher.cbt.fecha_d, "d6")));
  list.filter(trim(voucher.cbt.destinatario));
  for (const CbtesReten& line : withheld) {
    // The cells must keep the order of the columns above, as the list sums by position: amounts of
    // 100 and 50 in the last one end in 150.
    list.row({context.sql.find_or_blank<CbtesRetenTipos>(line.id_tipo_reten).descripcion, line.nro, line.fecha_d,
              line.imp_base_imponible, line.porc, line.importe});
  }
  print_or_tell(context, list.finish());
}

}  // namespace zelvor::suite
