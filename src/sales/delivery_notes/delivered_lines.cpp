/*
 * Reads the lines a search asks for, and takes marked ones off the vouchers they came from.
 * delivered_lines() builds one statement from the conditions of the chosen tab, then orders and
 * thins the result in memory. complete_lines() and generate_recovery() share the same steps:
 * collect the marked rows, lock and lower their origin lines in key order within one transaction,
 * and tag the rows as passed after the commit. A failure before that leaves the marks in place for
 * another try.
 */
#include <algorithm>
#include <map>

#include "runtime/concat.h"
#include "sales/delivery_notes/delivered_items.h"
#include "sales/delivery_notes/later_analysis.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/numbering.h"
#include "suite/data/security.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {
namespace {

// read_item_line() takes the leading columns; indexes 13 to 20 follow the order in which
// delivered_lines() selects the rest. A column added to either part shifts these numbers.
DeliveredLine line_of(const db::Row& row) {
  DeliveredLine line;
  read_item_line(row, line);
  line.analisis = upper(trim(line.analisis));
  // Both quantities start equal. cantidad may then be changed while marking, and cantidad_saldo is
  // what unmarking restores.
  line.cantidad_saldo = line.cantidad;
  line.id_cliente = row[13].as<int>();
  line.lote = row[14].text();
  line.serie = row[15].text();
  line.fecha_vto = date_of(row[16]);
  line.cod_ant = trim(row[17].text());
  line.imp_final = row[18].as<Decimal>();
  // A search by type or observation can bring in vouchers that are not delivery notes, and one by
  // observation can bring in void ones. They are listed, but this keeps them from being marked.
  line.delivered = row[19].as<int>() != 0 && !suite::in_void_state(row[20].as<int>());
  return line;
}

}  // namespace

DeliveredLines delivered_lines(db::Sql& sql, const DeliveredSearch& search) {
  using By = DeliveredSearch::By;
  Where where = dated_between(search.desde, search.hasta);
  // The search by observation sets its own, wider condition below, which also admits the invoice
  // side; the search by type goes by the type chosen.
  const bool of_notes = search.by != By::type && search.by != By::observation;
  if (of_notes) where.add("t.compromete_remitos in (1, -1)");
  add_first_tabs(where, search, search.by);
  if (search.by == By::type && search.id_cliente > 0) where.add("c.id_cliente = ?", search.id_cliente);
  if (search.by == By::observation) {
    where.add(Condition{"t.compromete_remitos in (1, -1)", {}} || suite::takes_the_invoice_side("t"));
    where.add("i.observacion like ?", "%" + trim(search.observa) + "%");
  }
  if (search.by != By::customer && !trim(search.id_vendedor).empty()) {
    where.add("c.id_vendedor = ?", trim(search.id_vendedor));
  }
  if (search.by != By::observation) {
    // Pending needs both a voucher that is neither fulfilled nor void and a line with something
    // open. A negative open quantity counts as well, since the test is for not 0.
    if (search.only_pending) {
      where.add("c.id_estado_cbte <> ?", suite::Est_Cbte_Cumplido);
      where.add("c.id_estado_cbte <> ?", suite::Est_Cbte_Anulado);
      where.add("i.cantidad_saldo <> 0");
    } else {
      where.add("c.id_estado_cbte <> ?", suite::Est_Cbte_Anulado);
    }
  }
  // productos is joined for the family search alone, so a condition that names p works only there.
  const std::string statement =
      std::string("select ") + item_line_columns +
      ", c.id_cliente, i.lote, i.serie, i.fecha_venc, cli.id_cliente_externo, i.imp_final, t.compromete_remitos, "
      "c.id_estado_cbte "
      "from cbtes_items i join cbtes c on c.id_trans = i.id_trans join clientes cli on cli.id_cliente = c.id_cliente "
      "join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte " +
      std::string(search.by == By::family ? "join productos p on p.id_producto = i.id_producto " : "") + where.text;
  DeliveredLines lines;
  for (const db::Row& row : sql.run(statement, where.values).rows) lines.push_back(line_of(row));
  // The statement has no ordering of its own, so the order by product is made here, and the
  // removal below keeps it.
  std::ranges::stable_sort(lines, {}, &DeliveredLine::id_producto);
  if (search.hides_moved_on) {
    // Asks the database once per line, so the cost grows with the number of lines the statement
    // returned.
    std::erase_if(lines, [&](const DeliveredLine& line) {
      return moved_on_later(sql, {line.analisis, line.id_producto, line.fecha, line.id_tipo_cbte},
                            search.analysis_contains);
    });
  }
  return lines;
}

namespace {

// Locked, in the order of their keys; answers whether the line is still there.
bool lower_origin(db::Sql& sql, const DeliveredLine& row) {
  // The open quantity is read again under the lock, so what others took since the list was loaded
  // counts. If 10 were open on loading and 6 are now, taking 4 leaves 2, and taking 8 leaves 0.
  const std::optional<CbtesItems> line = sql.lock<CbtesItems>(row.id_trans, row.reng);
  if (!line) return false;
  sql.execute("update cbtes_items set cantidad_saldo = ? where id_trans = ? and item = ?",
              max(line->cantidad_saldo - row.cantidad, 0), row.id_trans, row.reng);
  return true;
}

// The result keeps the order of the list; callers sort a copy by key for locking. It points into
// rows, which must not be resized or reordered while it is in use.
std::vector<DeliveredLine*> marked_in_key_order(DeliveredLines& rows) {
  std::vector<DeliveredLine*> marked;
  for (DeliveredLine& row : rows) {
    if (row.tag == LineMark::marked && row.delivered) marked.push_back(&row);
  }
  return marked;
}

void mark_done(const std::vector<DeliveredLine*>& rows) {
  for (DeliveredLine* row : rows) row->tag = LineMark::passed;
}

}  // namespace

void complete_lines(db::Sql& sql, DeliveredLines& rows) {
  std::vector<DeliveredLine*> marked = marked_in_key_order(rows);
  std::vector<DeliveredLine*> locking = marked;
  // One fixed locking order means that two users completing the same lines wait for one another
  // instead of deadlocking on them.
  std::ranges::sort(locking, {}, [](const DeliveredLine* row) { return std::pair(row->id_trans, row->reng); });
  save_step("Error al actualizar cbtes_items", [&] {
    db::Transaction transaction(sql);
    for (const DeliveredLine* row : locking) lower_origin(sql, *row);
    transaction.commit();
  });
  mark_done(marked);
}

int generate_recovery(suite::Context& context, DeliveredLines& rows) {
  db::Sql& sql = context.sql;
  const std::vector<DeliveredLine*> marked = marked_in_key_order(rows);
  // Both refusals come before the transaction, so no id or voucher number is taken for them.
  if (marked.empty()) throw Error("Debe marcar algún Items.", "Error");
  const std::string type = trim(context.param("T_Cbte_Recupero").text());
  if (type.empty() || !sql.find<CbtesTipos>(type)) throw Error("Error al Actualizar Cbtes_tipos");

  // The first marked row with a customer gives the voucher its customer and recipient: with ids 0,
  // 7 and 9 it is 7. Rows of other customers still go in, and each new line carries its own
  // recipient in observacion.
  const auto with_customer =
      std::ranges::find_if(marked, [](const DeliveredLine* row) { return row->id_cliente != 0; });
  Cbtes cbt;
  cbt.id_tipo_cbte = type;
  cbt.cbte_grupo = 1;
  transitions::born_pending(cbt);
  cbt.fecha_d = cbt.fecha_estimada_d = today();
  cbt.id_cliente = with_customer == marked.end() ? 0 : (*with_customer)->id_cliente;
  cbt.destinatario = with_customer == marked.end() ? " " : (*with_customer)->destinatario;

  db::Transaction transaction(sql);
  // The id is needed first, as the header, the lines and their links all carry it.
  cbt.id_trans = save_step("Error al generar Transacciones", [&] { return suite::new_transaction_id(context); });
  cbt.comprobante_nro = save_step("Error al Actualizar Cbtes_tipos", [&] { return suite::take_number(context, type); });
  save_step("Error al generar cbte", [&] { sql.insert(cbt, {col(&Cbtes::id_cond_pago)}); });
  std::vector<DeliveredLine*> locking = marked;
  std::ranges::sort(locking, {}, [](const DeliveredLine* row) { return std::pair(row->id_trans, row->reng); });
  // Origins are locked in key order but the new lines are written in list order, so the answers
  // are kept by row in between.
  std::map<const DeliveredLine*, bool> still_there;
  save_step("Error al actualizar cbtes_items", [&] {
    for (const DeliveredLine* row : locking) still_there[row] = lower_origin(sql, *row);
  });
  // Items are numbered from 1 in list order. Each new line starts fully open: 4 marked out of 10
  // leaves 6 on the origin and gives a line of 4 with 4 open. When the origin line is gone, the
  // new line is still written, but without a link.
  for (int item = 1; const DeliveredLine* row : marked) {
    CbtesItems line{.id_trans = cbt.id_trans,
                    .item = item,
                    .id_producto = row->id_producto,
                    .descripcion_producto = row->descripcion_producto,
                    .id_estado_cbte = transitions::pending_row,
                    .cantidad = row->cantidad,
                    .cantidad_saldo = row->cantidad,
                    .lote = row->lote,
                    .analisis = row->analisis,
                    .serie = row->serie,
                    .flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved),
                    .fecha_qa_d = today(),
                    .fecha_venc_d = row->fecha_vto,
                    .observacion = trim(row->obervacion) + " " + trim(row->destinatario)};
    save_step("Error al generar cbte_items", [&] { sql.insert(line); });
    // From the new voucher to the note, as stored links have always run.
    if (still_there[row]) {
      save_step("Error al agregar en cbtes aplica", [&] {
        sql.insert(CbtesAplica{.id_trans = cbt.id_trans,
                               .item = item,
                               .id_trans_d = row->id_trans,
                               .item_d = row->reng,
                               .cantidad = row->cantidad});
      });
    }
    ++item;
  }
  suite::commit_new_voucher(context, transaction, cbt.id_trans);
  // Must follow the commit: tagged earlier, rows would look done after a rollback and could not be
  // marked again without a reload.
  mark_done(marked);
  return cbt.id_trans;
}

}  // namespace zelvor::sales
