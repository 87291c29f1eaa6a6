#include "sales/delivery_notes/note_states.h"

#include <functional>
#include <optional>

#include "sales/voucher_rules/save_step.h"
#include "suite/data/voiding.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

using suite::Context;

constexpr const char* header_failure = "Ocurrió un error al recuperar el Comprobante.";
constexpr const char* lines_failure = "Ocurrió un error al recuperar el Comprobantes_items.";

// Runs the change on the note, locked, unless it is gone or voided.
bool change_note(Context& context, int id_trans, const std::function<void(Cbtes&)>& change) {
  db::Transaction transaction(context.sql);
  std::optional<Cbtes> note = save_step(header_failure, [&] { return context.sql.lock<Cbtes>(id_trans); });
  if (!note || note->id_estado_cbte == suite::Est_Cbte_Anulado) return false;
  change(*note);
  save_step(header_failure, [&] { transaction.commit(); });
  return true;
}

void store_state(db::Sql& sql, const Cbtes& note) {
  save_step(header_failure, [&] {
    sql.execute("update cbtes set id_estado_cbte = ?, fecha_estimada = ? where id_trans = ?", note.id_estado_cbte,
                Timestamp{note.fecha_estimada_d, note.fecha_estimada_t}, note.id_trans);
  });
}

// What the live vouchers that were made from the line took of it.
Decimal drawn_from(db::Sql& sql, const CbtesItems& line) {
  Decimal drawn;
  for (const CbtesAplica& link :
       sql.select<CbtesAplica>(col(&CbtesAplica::id_trans) == line.id_trans && col(&CbtesAplica::item) == line.item &&
                               col(&CbtesAplica::cantidad) != 0)) {
    const std::optional<Cbtes> destination = sql.find<Cbtes>(link.id_trans_d);
    if (destination && !suite::is_void(*destination)) drawn += link.cantidad;
  }
  return drawn;
}

}  // namespace

bool complete_note(Context& context, int id_trans, Completion completion) {
  return change_note(context, id_trans, [&](Cbtes& note) {
    note.id_estado_cbte = suite::Est_Cbte_Cumplido;
    if (completion.stamps_delivery) {
      const Timestamp moment = now();
      note.fecha_estimada_d = moment.date;
      note.fecha_estimada_t = moment.time;
    }
    store_state(context.sql, note);
    if (!completion.drops_open_quantities) return;
    save_step(lines_failure, [&] {
      context.sql.execute(
          "update cbtes_items set cantidad = cantidad - cantidad_saldo, cantidad_saldo = 0 where id_trans = ?",
          id_trans);
    });
  });
}

bool reopen_note(Context& context, int id_trans) {
  return change_note(context, id_trans, [&](Cbtes& note) {
    note.id_estado_cbte = suite::Est_Cbte_Pendiente;
    store_state(context.sql, note);
    save_step(lines_failure, [&] {
      db::Sql& sql = context.sql;
      for (const CbtesItems& listed : sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans)) {
        // Under its lock, so that an invoice that draws on it now is counted.
        const std::optional<CbtesItems> locked = sql.lock<CbtesItems>(id_trans, listed.item);
        if (!locked) continue;
        const CbtesItems& line = *locked;
        const Decimal open = line.cantidad > 0 ? max(line.cantidad - drawn_from(sql, line), 0) : line.cantidad.value();
        sql.execute("update cbtes_items set cantidad_saldo = ?, id_estado_cbte = ? where id_trans = ? and item = ?",
                    open, open.is_zero() && line.cantidad > 0 ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Pendiente,
                    id_trans, line.item);
      }
    });
  });
}

bool await_documentation(Context& context, int id_trans) {
  return change_note(context, id_trans, [&](Cbtes& note) {
    note.id_estado_cbte = suite::Est_Cbte_Pend_Aprob;
    store_state(context.sql, note);
  });
}

}  // namespace zelvor::sales
