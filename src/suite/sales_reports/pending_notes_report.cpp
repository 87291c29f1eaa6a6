/*
 * Previews the vouchers that the caller's condition selects and that still have something open.
 * The three entry points differ in their texts and, for quotes, in which states count as pending.
 * pending_vouchers_rpt joins both conditions, for_each_voucher walks the matches in pages, and
 * each voucher with open lines becomes a group.
 */
#include "suite/sales_reports/pending_notes_report.h"

#include "db/view.h"
#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/printed_voucher.h"
#include "suite/sales_reports/table_report.h"
#include "tables/cbtes.h"
#include "tables/cbtes_estados.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::suite {
namespace {

// How many vouchers one read brings in; it bounds what is held in memory, not what is listed.
constexpr int page = 200;

// Every voucher of the selection, in date order, a page at a time.
void for_each_voucher(db::Sql& sql, const Condition& wanted,
                      const std::function<void(const Cbtes&, const CbtesTipos&)>& visit) {
  // view.load fills these same records again for each row, so a visitor must copy whatever it
  // wants to keep. The state is joined so that the condition can speak of it, and is not handed to
  // the visitor.
  Cbtes cbt;
  CbtesTipos cbtt;
  CbtesEstados cbtest;
  db::View view{cbt};
  view.join(cbtt, cbt.id_tipo_cbte).join(cbtest, cbt.id_estado_cbte);
  const db::Selection selection{.key = &Cbtes::por_fecha_comp, .filter = wanted};
  std::vector<db::ViewRow> rows = view.read(sql, selection, db::Direction::forward, page);
  while (!rows.empty()) {
    for (const db::ViewRow& row : rows) {
      view.load(row);
      visit(cbt, cbtt);
    }
    // Each read goes on from the last row and not from a count. With 450 vouchers the reads bring
    // 200, 200 and 50, and a fourth, empty one ends the loop.
    rows = view.read_beyond(sql, selection, rows.back(), db::Direction::forward, page);
  }
}

// Each voucher that the condition lets through and that is still pending, with what is open of its lines.
void pending_vouchers_rpt(Context& context, const std::string& title, const std::string& none, const Condition& listed,
                          const Condition& pending = in_open_state(col(&Cbtes::id_estado_cbte))) {
  TableReport list(context, title,
                   {{"Código", 28}, {"Descripción"}, {"Cantidad", 24, "n-13.2"}, {"Pendiente", 24, "n-13.2"}});
  for_each_voucher(context.sql, listed && pending, [&](const Cbtes& cbt, const CbtesTipos& cbtt) {
    // Only lines with a balance are read; one with cantidad 10 and cantidad_saldo 3 shows both
    // figures.
    const auto open_lines = context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == cbt.id_trans &&
                                                           col(&CbtesItems::cantidad_saldo) != 0);
    // The state may still be open when no line has a balance. Leaving before list.group keeps such
    // a voucher from printing a heading with nothing under it.
    if (open_lines.empty()) return;
    list.group(join_filled({show(cbt.fecha_d, "d6"), cbtes_descrip(cbt, cbtt), trim(cbt.destinatario),
                            cbt.fecha_estimada_d.empty() ? "" : "entrega " + show(cbt.fecha_estimada_d, "d6")},
                           " - "));
    for (const CbtesItems& line : open_lines) {
      list.row({line.id_producto, line.descripcion_producto, line.cantidad, line.cantidad_saldo});
    }
  });
  if (list.empty()) {
    context.screen.message(none, "Atención", ui::Icon::information);
    return;
  }
  context.screen.print({list.finish(), ui::PrintJob::Target::preview});
}

}  // namespace

void remitos_pen_rpt(Context& context, const Condition& listed) {
  pending_vouchers_rpt(context, "REMITOS PENDIENTES", "No hay remitos pendientes en la lista.", listed);
}

void pedidos_pen_rpt(Context& context, const Condition& listed) {
  pending_vouchers_rpt(context, "PEDIDOS PENDIENTES", "No hay pedidos pendientes en la lista.", listed);
}

// Passes its own state condition in place of the default, so quotes awaiting approval are listed
// as well.
void presupuestos_pen_rpt(Context& context, const Condition& listed) {
  pending_vouchers_rpt(context, "PRESUPUESTOS PENDIENTES", "No hay presupuestos pendientes en la lista.", listed,
                       in_open_or_awaiting_state(col(&Cbtes::id_estado_cbte)));
}

}  // namespace zelvor::suite
