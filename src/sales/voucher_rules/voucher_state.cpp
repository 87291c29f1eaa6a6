/*
 * Moves stored vouchers from one state to another: approval, rejection, voiding, its undoing, and
 * the state that follows from the balance. Each of these opens a transaction, locks what it will
 * change, and lets the rules in transitions decide on the locked state rather than on the form's.
 * unvoid_voucher and check_voucher_state end in commit_state, which writes the header, cash
 * movement and instalments together and then updates the form's voucher. The drawn-on query and
 * set_quality_state open no transaction of their own.
 */
#include "sales/voucher_rules/voucher_state.h"

#include "sales/voucher_rules/instalments.h"
#include "sales/voucher_rules/origin_lines.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_payment.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/voiding.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

// Only the tax agency's code ends an electronic voucher's wait, and only the approval browse ends the other one.
bool is_waiting(suite::Context& context, const CbtesTipos& type, const Cbtes& stored) {
  // In this state only the code counts, and the type's approval flag is not looked at.
  if (stored.id_estado_cbte == suite::Est_Cbte_Pend_Autoriz) return stored.nro_auto_trib.empty();
  return type.flag_aprobacion != 0 && stored.id_estado_cbte == suite::invoice_approval_state(context);
}

// Stores the header and passes its state on to its instalments and its cash movement, commits, and tells the form's
// copy. An instalment that is paid stays fulfilled.
void commit_state(db::Sql& sql, db::Transaction& transaction, const Cbtes& stored, Voucher& voucher) {
  // Expects the transaction to be open and the header locked, with its new state, balance and void
  // flag already set.
  update_header(sql, stored);
  if (suite::is_cash(stored)) set_cash_movement_state(sql, stored.id_trans, suite::cash_movement_done);
  auto instalments = sql.select<Instalment>(col(&Instalment::id_trans) == stored.id_trans);
  // Owed while the voucher waits for its authorisation, as when it was first stored.
  const Target owed = stored.id_estado_cbte == suite::Est_Cbte_Pend_Autoriz
                          ? Target(suite::Est_Cbte_Pendiente)
                          : Target{stored.id_estado_cbte, suite::chosen::its_voucher};
  for (Instalment& instalment : instalments) {
    // A fulfilled voucher leaves nothing owed, so every instalment is closed with it.
    if (stored.id_estado_cbte == suite::Est_Cbte_Cumplido) instalment.saldo = 0;
    // The balance decides row by row: under a pending voucher, an instalment with 0 left becomes
    // fulfilled and one with 50 left becomes pending.
    take(transitions::row_as_its_voucher, instalment,
         instalment.saldo.is_zero() ? Target(suite::Est_Cbte_Cumplido) : owed);
    sql.update(instalment);
  }
  transaction.commit();

  // The form's copy changes only after the commit, so a failure before it leaves the voucher as it
  // was. Only the state, void flag, balance and instalments are copied; other edits in the form
  // stay.
  take(transitions::keeps_stored_state, voucher.cbt, Target{stored.id_estado_cbte, suite::chosen::kept});
  voucher.cbt.flag_anulado = stored.flag_anulado;
  voucher.cbt.saldo = stored.saldo;
  voucher.instalments = std::move(instalments);
}

Cbtes lock_awaiting_approval(suite::Context& context, int id_trans) {
  Cbtes cbt = save_step("Error al leer el cbte.", [&] { return lock_header(context.sql, id_trans); });
  // Checked under the lock, so of two workstations deciding on the same invoice the second finds
  // it already moved on and is refused. The lock belongs to the caller's transaction, which must
  // be open.
  check_may_leave(transitions::invoice_approval(suite::invoice_approval_state(context)), cbt.id_estado_cbte);
  return cbt;
}

}  // namespace

void take_current_vat_rates(suite::Context& context, Cbtes& cbt) {
  cbt.porc_iva = context.param("Tasa_Iva_1").decimal();
  cbt.porc_iva2 = context.param("Tasa_Iva_2").decimal();
  cbt.porc_iva3 = context.param("Tasa_Iva_3").decimal();
}

Cbtes approve_invoice(suite::Context& context, int id_trans) {
  db::Transaction transaction(context.sql);
  Cbtes cbt = lock_awaiting_approval(context, id_trans);
  save_step("Error al salvar el cbte.", [&] {
    const auto type = context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
    // An electronic type sends the voucher to the initial state set in its type, and any other
    // makes it pending.
    take(transitions::invoice_approval(cbt.id_estado_cbte), cbt,
         suite::words_of(type).electronic_mark ? Target{type.id_estado_cbte, suite::chosen::type_initial}
                                               : Target(suite::Est_Cbte_Pendiente));
    store_state(context.sql, cbt);
    transaction.commit();
  });
  return cbt;
}

void reject_invoice(suite::Context& context, int id_trans) {
  db::Transaction transaction(context.sql);
  // Called for its check alone: it throws before anything is voided if the invoice no longer
  // awaits approval.
  lock_awaiting_approval(context, id_trans);
  void_voucher(context, id_trans);
  save_step("Ocurrió un error al Anular el Comprobante.", [&] { transaction.commit(); });
}

bool drawn_on_by_live_voucher(db::Sql& sql, int id_trans) {
  // Links with quantity 0 and links to void vouchers do not count. With one of each and a third to
  // a live voucher, the count is 1 and the answer true.
  return sql.value<int>(
             "select count(*) from cbtes_aplica a join cbtes c on c.id_trans = a.id_trans_d"
             " where a.id_trans = ? and a.cantidad <> 0 and c.id_estado_cbte <> ?",
             id_trans, suite::Est_Cbte_Anulado) != 0;
}

void void_voucher(suite::Context& context, int id_trans, VoidRule rule) {
  save_step("Ocurrió un error al Anular el Comprobante.", [&] {
    db::Transaction transaction(context.sql);
    // Its lines first, in the order in which a save that draws on them locks them: a save that has one finishes
    // before the void goes on, and one that has none yet finds the voucher void.
    context.sql.rows("select item from cbtes_items where id_trans = ? order by item with lock", id_trans);
    // An empty text means that the caller voids without asking. The question comes after the lines
    // are locked, so that the answer still holds when the void is written.
    if (!rule.refusal_when_drawn_on.empty()) {
      if (drawn_on_by_live_voucher(context.sql, id_trans)) {
        throw Error(std::string(rule.refusal_when_drawn_on), "Informe de Proceso");
      }
    }
    if (!suite::anular_cbte(context, id_trans)) throw Error("El comprobante ya está anulado.", "Informe de Proceso");
    // Only after anular_cbte has agreed: a voucher that was void already throws above, so its
    // quantities are not given back twice.
    give_back_origins(context.sql, id_trans);
    transaction.commit();
  });
}

bool unvoid_voucher(suite::Context& context, Voucher& voucher) {
  if (voucher.is_new()) return false;
  db::Sql& sql = context.sql;

  return save_step("No se pudo des-anular el comprobante.", [&] {
    db::Transaction transaction(sql);
    Cbtes stored = lock_header(sql, voucher.cbt.id_trans);
    // Leaves without a commit; nothing has been written yet.
    if (!transitions::unvoid.may_leave(stored.id_estado_cbte)) return false;
    // Has to be tested before the flag and the state are overwritten below. Only a void voucher
    // gave its origins back, so only then are they taken again.
    if (suite::is_void(stored)) take_origins_again(sql, stored.id_trans);
    stored.flag_anulado = 0;
    // The save that follows has an electronic one authorised.
    const bool awaits_authorisation = suite::words_of(voucher.type).electronic_mark && stored.nro_auto_trib.empty();
    // The wait for authorisation goes before the cash test, so an electronic cash sale without its
    // code waits instead of being fulfilled.
    take(transitions::unvoid, stored,
         awaits_authorisation     ? suite::Est_Cbte_Pend_Autoriz
         : suite::is_cash(stored) ? suite::Est_Cbte_Cumplido
                                  : suite::Est_Cbte_Pendiente);
    commit_state(sql, transaction, stored, voucher);
    // Changes the form's copy only, after the commit; the header stored above keeps its rates
    // until the voucher is saved.
    take_current_vat_rates(context, voucher.cbt);
    return true;
  });
}

bool check_voucher_state(suite::Context& context, Voucher& voucher) {
  if (voucher.is_new()) return false;
  return save_step("No se pudo actualizar el estado del comprobante.", [&] {
    db::Transaction transaction(context.sql);
    Cbtes stored = lock_header(context.sql, voucher.cbt.id_trans);
    // A voucher that waits for a code or an approval must not become pending or fulfilled merely
    // because of its balance.
    if (!transitions::state_by_balance.may_leave(stored.id_estado_cbte) || is_waiting(context, voucher.type, stored)) {
      return false;
    }
    // Done before the state is worked out, since state_by_balance goes by this balance and the
    // total.
    if (suite::is_cash(stored) || stored.id_estado_cbte == suite::Est_Cbte_Cumplido) stored.saldo = 0;
    take(transitions::state_by_balance, stored, state_by_balance(stored.saldo, stored.imp_total));
    commit_state(context.sql, transaction, stored, voucher);
    return true;
  });
}

bool set_quality_state(db::Sql& sql, int id_trans, std::string_view flag_qa) {
  const std::string flag = trim(flag_qa);
  // Blanks around the flag are ignored but case is not: " A " is taken, while "a" answers false
  // and writes nothing.
  if (flag != "A" && flag != "R") return false;
  suite::store_line_marks(sql, suite::transitions::typed_line_marks, id_trans, suite::transitions::mark_of(flag));
  return true;
}

}  // namespace zelvor::sales
