/*
 * Moves a stored delivery note between fulfilled, pending and awaiting documentation. Each public
 * function hands its transition and its work to change_note, which opens the transaction, locks
 * the header, asks whether the transition may leave the note's present state, and commits. The
 * header is locked and stored before any line is touched.
 */
#include "sales/delivery_notes/note_states.h"

#include <functional>
#include <optional>

#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/stored_voucher.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/voiding.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

using suite::Context;

constexpr const char* header_failure = "Ocurrió un error al recuperar el Comprobante.";
constexpr const char* lines_failure = "Ocurrió un error al recuperar el Comprobantes_items.";

// Runs the change on the note, locked, unless it is gone or the transition may not leave its state.
bool change_note(Context& context, int id_trans, const Transition& transition,
                 const std::function<void(Cbtes&)>& change) {
  db::Transaction transaction(context.sql);
  std::optional<Cbtes> note = save_step(header_failure, [&] { return context.sql.lock<Cbtes>(id_trans); });
  // Leaves without a commit, so nothing is stored; the caller sees the same false for a missing
  // note and for a state that may not be left.
  if (!note || !transition.may_leave(note->id_estado_cbte)) return false;
  change(*note);
  save_step(header_failure, [&] { transaction.commit(); });
  return true;
}

void store_note_state(db::Sql& sql, const Cbtes& note) {
  save_step(header_failure, [&] { store_state_and_delivery(sql, note); });
}

}  // namespace

bool complete_note(Context& context, int id_trans, Completion completion) {
  return change_note(context, id_trans, transitions::complete_note, [&](Cbtes& note) {
    take(transitions::complete_note, note, suite::Est_Cbte_Cumplido);
    if (completion.stamps_delivery) {
      const Timestamp moment = now();
      note.fecha_estimada_d = moment.date;
      note.fecha_estimada_t = moment.time;
    }
    store_note_state(context.sql, note);
    if (!completion.drops_open_quantities) return;
    save_step(lines_failure, [&] {
      // A line of 10 with 4 open becomes 6 with none open. The dropped part is gone from the
      // quantity itself, so reopen_note, which starts from that quantity, does not bring it back.
      context.sql.execute(
          "update cbtes_items set cantidad = cantidad - cantidad_saldo, cantidad_saldo = 0 where id_trans = ?",
          id_trans);
    });
  });
}

bool reopen_note(Context& context, int id_trans) {
  return change_note(context, id_trans, transitions::note_back_to_pending, [&](Cbtes& note) {
    take(transitions::note_back_to_pending, note, suite::Est_Cbte_Pendiente);
    store_note_state(context.sql, note);
    save_step(lines_failure, [&] {
      db::Sql& sql = context.sql;
      // The lines are locked before the drawn quantities are read; in the other order, an invoice
      // saved in between would be missed and its goods opened again.
      const std::vector<CbtesItems> lines = sql.lock_where<CbtesItems>(col(&CbtesItems::id_trans) == id_trans);
      // Under the lines' locks, so that an invoice that draws on them now is counted.
      const std::map<int, Decimal> drawn = drawn_by_line(sql, id_trans);
      for (const CbtesItems& line : lines) {
        const auto taken = drawn.find(line.item);
        // A line of 10 with 4 drawn reopens with 6; with 12 drawn it stops at 0 and is stored as
        // fulfilled. A line of zero or negative quantity is open for its own quantity, and stays
        // pending.
        const Decimal open = line.cantidad > 0
                                 ? max(line.cantidad - (taken == drawn.end() ? Decimal{} : taken->second), 0)
                                 : line.cantidad.value();
        store_line_balance(sql, id_trans, line.item, open,
                           open.is_zero() && line.cantidad > 0 ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Pendiente);
      }
    });
  });
}

bool await_documentation(Context& context, int id_trans) {
  return change_note(context, id_trans, transitions::note_awaits_documentation, [&](Cbtes& note) {
    take(transitions::note_awaits_documentation, note, suite::Est_Cbte_Pend_Aprob);
    store_note_state(context.sql, note);
  });
}

}  // namespace zelvor::sales
