/*
 * Lays out a delivery note or a billing order and prints its copies. note_title picks the heading
 * and delivery_terms the fields, and delivery_note_sheet returns either a priced sheet or one with
 * quantities only. remitos_imprimir completes the voucher, loads it once and builds the sheet of
 * each copy from that load.
 */
#include "suite/sales_reports/delivery_note_print.h"

#include "suite/data/context.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/priced_sheet.h"
#include "suite/sales_reports/print_numbering.h"
#include "tables/proveedores.h"

namespace zelvor::suite {
namespace {

SheetTitle note_title(const CbtesTipos& type, const std::string& copy) {
  // Tested first, so an invoice gets neither letter nor code here, even if its type has the letter
  // "R".
  if (words_of(type).is_invoice) return {.name = "REMITO PRO-FORMA", .copy = copy};
  SheetTitle title{.name = type.compromete_remitos > 0 ? "REMITO" : upper(type.descripcion), .copy = copy};
  if (type.letra == "R") {
    title.letter = "R";
    title.code = type.id_tributario;
  }
  return title;
}

std::vector<SheetField> delivery_terms(db::Sql& sql, const PrintedVoucher& voucher) {
  const Cbtes& cbt = voucher.cbt;
  // On a delivery note the non-taxed amount is the value declared to the carrier.
  const bool declares_value = !words_of(voucher.type).is_invoice && !cbt.imp_nogravado.is_zero();
  return {{"Pedido:", cbt.pedido_nro},
          {"Referencia:", cbt.cbte_nro_externo},
          {"Transporte:", sql.find_or_blank<Proveedores>(cbt.id_transportista).razon_social},
          {"Patente:", join_filled({cbt.patente_transporte, cbt.patente_transporte_acoplado}, " / ")},
          {"Fecha de entrega:", show(cbt.fecha_estimada_d, "d6")},
          {"Recibe:", cbt.persona_recibe},
          {"Valor declarado:", declares_value ? voucher.money(cbt.imp_nogravado) : ""}};
}

}  // namespace

ui::Report delivery_note_sheet(Context& context, const PrintedVoucher& voucher, const std::string& copy) {
  const SheetTitle title = note_title(voucher.type, copy);
  // The type's flag asks for prices, but an invoice printed as a pro-forma note goes without them
  // whatever the flag says.
  if (!words_of(voucher.type).is_invoice && voucher.type.compromete_orden_facturacion != 0) {
    return priced_sheet(context, voucher, title);
  }

  const ReportColumns columns({{"Código", 28},
                               {"Descripción", 0, {}, ReportColumn::wrapped},
                               {"Bultos", 20, "n-13.2"},
                               {"Cantidad", 24, "n-13.2"},
                               {"Unidad", 15}},
                              sheet_width);
  ui::Report report = voucher_sheet(voucher, title, delivery_terms(context.sql, voucher));
  append(report.page_header, columns.headings());
  for (const CbtesItems& line : voucher.lines) {
    // The cells must keep the order of the columns above. A zero in bultos shows as an empty cell,
    // not as 0.
    report.rows.push_back(columns.row(
        {line.id_producto, join_filled({line.descripcion_producto, traceability(line), trim(line.observacion)}, "\n"),
         line.bultos.is_zero() ? "" : show_number(line.bultos, 0), show_number(line.cantidad), line.id_unidad_medida}));
  }
  add_section(report, "Lugar de entrega", voucher.cbt.dir_entrega);
  add_section(report, "Observaciones", voucher.cbt.observacion);
  // Assigned, not appended: the signatures take the place of any totals that the sheet had.
  report.totals = signatures({"Recibí conforme", "Aclaración y documento", "Fecha"});
  return report;
}

void remitos_imprimir(Context& context, int id_trans) {
  // Has to come before the load, or a number given here would be missing from the printed sheets.
  complete_delivery_note(context, id_trans);
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  print_copies(context, voucher, [&](const std::string& copy) { return delivery_note_sheet(context, voucher, copy); });
}

}  // namespace zelvor::suite
