/*
 * Prints the voucher that accompanies goods to another warehouse. The loaded voucher supplies the
 * origin, the lines and the remarks, while the voucher with the next id supplies the destination,
 * the transfer number and the carrier. If that second voucher is not found, its fields stay blank
 * and the sheet is printed all the same.
 */
#include "suite/sales_reports/transfer_print.h"

#include "suite/data/context.h"
#include "suite/sales_reports/voucher_sheet.h"
#include "tables/cbtes_procesos.h"
#include "tables/dep_logicos.h"
#include "tables/seg_usuarios.h"

namespace zelvor::suite {
namespace {

// A logical warehouse, which goods bound for another branch name alone.
std::string warehouse(db::Sql& sql, const Text<3>& id_dep_logico) {
  // The code is trimmed before the search. An unknown or unnamed warehouse shows its bare code, so
  // "01" with the name "Central" gives "01 - Central" and otherwise "01".
  const std::string code = trim(id_dep_logico.str());
  if (code.empty()) return "";
  const std::optional<DepLogicos> found = sql.first<DepLogicos>(col(&DepLogicos::id_dep_logico) == code);
  const std::string name = found ? trim(found->descripcion.str()) : "";
  return name.empty() ? code : code + " - " + name;
}

// Who carries the goods: the carrier of the transfer's latest dispatch, as "last name first name".
std::string carrier(db::Sql& sql, int transfer) {
  std::optional<CbtesProcesos> latest;
  for (const CbtesProcesos& row :
       sql.select<CbtesProcesos>(col(&CbtesProcesos::id_trans) == transfer && col(&CbtesProcesos::tipo) == "T")) {
    // The highest id_proceso wins, whatever order the rows arrive in.
    if (!latest || row.id_proceso > latest->id_proceso) latest = row;
  }
  if (!latest || latest->id_usuario == 0) return "";
  const std::optional<SegUsuarios> user = sql.find<SegUsuarios>(latest->id_usuario);
  // A user who no longer has a row is shown by number, so the sheet still tells who carried the
  // goods.
  if (!user) return std::to_string(latest->id_usuario);
  return trim(trim(user->lastname.str()) + " " + trim(user->firstname.str()));
}

}  // namespace

void transferencias_dep_rpt(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  // Relies on the pair being stored under consecutive ids: voucher 500 goes with transfer 501.
  const Cbtes transfer = context.sql.find_or_blank<Cbtes>(id_trans + 1);
  const Cbtes& cbt = voucher.cbt;
  const SheetTitle title{.name = upper(voucher.type.descripcion.str()), .copy = {}};
  ui::Report report =
      voucher_sheet(voucher, title,
                    {{"Desde:", warehouse(context.sql, cbt.id_dep_logico)},
                     {"Hacia:", warehouse(context.sql, transfer.id_dep_logico)},
                     {"Transferencia:", transfer.id_trans == 0 ? "" : std::to_string(transfer.id_trans)},
                     {"Transportado por:", carrier(context.sql, transfer.id_trans)}});
  const ReportColumns columns(
      {{"Código", 28}, {"Descripción", 0, {}, ReportColumn::wrapped}, {"Cantidad", 24, "n-13.2"}, {"Unidad", 15}},
      sheet_width);
  // Headings go into the page header and not into a row, so they appear again on every page.
  append(report.page_header, columns.headings());
  for (const CbtesItems& line : voucher.lines) {
    // Lot and serial data go on a second line under the description, which is why that column
    // wraps.
    report.rows.push_back(
        columns.row({line.id_producto, join_filled({line.descripcion_producto, traceability(line)}, "\n"),
                     show_number(line.cantidad), line.id_unidad_medida}));
  }
  add_section(report, "Observaciones", cbt.observacion);
  report.totals = signatures({"Despachó", "Transportó", "Recibió conforme"});
  print_or_tell(context, std::move(report));
}

}  // namespace zelvor::suite
