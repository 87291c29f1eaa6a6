#include "sales/quotes/quote_states.h"

#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

Cbtes lock_quote(db::Sql& sql, int id_trans, std::string_view failure) {
  std::optional<Cbtes> cbt = save_step(failure, [&] { return sql.lock<Cbtes>(id_trans); });
  if (!cbt) throw Error(std::string(failure));
  return *cbt;
}

// Whether the quote stands as the decision leaves it.
bool is_decided(db::Sql& sql, int id_trans, const std::map<int, bool>& approved_by_item, int state) {
  const std::optional<Cbtes> quote = sql.find<Cbtes>(id_trans);
  if (!quote || quote->id_estado_cbte != state) return false;
  for (const auto& [item, approved] : approved_by_item) {
    const std::optional<CbtesItems> line = sql.find<CbtesItems>(id_trans, item);
    if (line && line->flag_qa != (approved ? "A" : "P")) return false;
  }
  return true;
}

// Of the lines that the window shows, those that still wait for a decision: one that another workstation approved or
// rejected meanwhile keeps that. The quote's lock keeps them so until the commit.
std::map<int, bool> still_waiting(db::Sql& sql, int id_trans, const std::map<int, bool>& shown_by_item) {
  std::map<int, bool> waiting;
  for (const auto& [item, approved] : shown_by_item) {
    const std::optional<CbtesItems> line = sql.find<CbtesItems>(id_trans, item);
    if (line && suite::transitions::decide_line_mark.may_leave(suite::transitions::mark_of(line->flag_qa))) {
      waiting.emplace(item, approved);
    }
  }
  return waiting;
}

}  // namespace

std::string quote_approval_refusal(suite::Context& context, int id_trans) {
  return save_step("No se pudo validar la aprobación del presupuesto.", [&] {
    db::Sql& sql = context.sql;
    return trim(sql.value<std::string>(sql.dialect().select_function("QFU_Presup_Validar_Aprobacion", 1), id_trans));
  });
}

std::string approve_quote(suite::Context& context, int id_trans) {
  db::Transaction transaction(context.sql);
  Cbtes quote = lock_quote(context.sql, id_trans, "Error al leer el Comprobante.");
  std::string refusal = quote_approval_refusal(context, id_trans);
  if (!refusal.empty()) return refusal;
  take(transitions::approve_quote, quote, suite::Est_Cbte_Pendiente);
  save_step("Error al guardar el Comprobante.", [&] {
    store_state(context.sql, quote);
    suite::store_line_marks(context.sql, suite::transitions::approve_line_marks, id_trans,
                            suite::transitions::mark_approved);
    transaction.commit();
  });
  return {};
}

void reject_quote(suite::Context& context, int id_trans, int rejected_state) {
  db::Transaction transaction(context.sql);
  Cbtes quote = lock_quote(context.sql, id_trans, "Error al leer el cbte.");
  take(transitions::reject_quote, quote, Target{rejected_state, "Id_Estado_Cbte_Recha"});
  save_step("Error al guardar el Comprobante.", [&] {
    store_state(context.sql, quote);
    transaction.commit();
  });
}

void decide_quote_lines(suite::Context& context, int id_trans, const std::map<int, bool>& shown_by_item) {
  db::Sql& sql = context.sql;
  db::Transaction transaction(sql);
  Cbtes quote = lock_quote(sql, id_trans, "Error al leer el Comprobante.");
  // Line by line is a part of the approval, so it leaves the same states: a window left open may show a quote that
  // was decided, turned into an order or voided since.
  check_may_leave(transitions::approve_quote, quote.id_estado_cbte);
  const std::map<int, bool> approved_by_item = still_waiting(sql, id_trans, shown_by_item);
  const int state = save_step("ERROR AL ACTUALIZAR EL PRESUPUESTO", [&] {
    for (const auto& [item, approved] : approved_by_item) {
      suite::store_line_mark(sql, suite::transitions::decide_line_mark, id_trans, item,
                             approved ? suite::transitions::mark_approved : suite::transitions::mark_pending);
    }
    const bool waits =
        sql.exists<CbtesItems>(col(&CbtesItems::id_trans) == id_trans && col(&CbtesItems::flag_qa) == "P");
    take(transitions::decide_quote_lines, quote, waits ? suite::Est_Cbte_Parcial : suite::Est_Cbte_Pendiente);
    store_state(sql, quote);
    return quote.id_estado_cbte;
  });
  try {
    save_step("ERROR AL ACTUALIZAR EL PRESUPUESTO", [&] { transaction.commit(); });
  } catch (const db::DatabaseError& error) {
    // A commit whose answer was lost may have been made: then the decision stands as it would have.
    if (error.kind() != db::DatabaseError::Kind::connection_lost || sql.in_transaction() ||
        !is_decided(sql, id_trans, approved_by_item, state)) {
      throw;
    }
  }
}

}  // namespace zelvor::sales
