/*
 * Gives vouchers their number at the moment of printing and writes what depends on it. Both entry
 * points read the voucher, lock it together with its counter, and decide on the locked record,
 * where a number of 0 means not yet numbered. Leaving before the commit gives up the transaction
 * with nothing stored.
 */
#include "suite/sales_reports/print_numbering.h"

#include "suite/data/context.h"
#include "suite/data/numbering.h"
#include "suite/data/transitions.h"
#include "suite/data/voiding.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/printed_voucher.h"

namespace zelvor::suite {
namespace {

// Callers must go on with the record returned here and not with the one they had seen, which may
// have changed before the lock.
Cbtes lock_for_numbering(Context& context, const Cbtes& seen) {
  return lock_counter_and_voucher(context, seen).value();
}

// The number and state are set before the description is built, so the customer's account and the
// cash movements get the text of the numbered voucher. Needs the lock and the open transaction of
// its caller.
void number_invoice(Context& context, Cbtes& cbt, const CbtesTipos& type) {
  cbt.comprobante_nro = take_free_number(context, cbt);
  take(transitions::issue_by_printing, cbt, issued_state(cbt, type.id_estado_cbte));
  store_state_and_number(context.sql, cbt);

  const std::string description = cbtes_descrip(cbt, type);
  context.sql.execute("update clientes_ctacte set descripcion = ? where id_trans = ?", description, cbt.id_trans);
  context.sql.execute("update cajas_mov set descripcion = ? where id_trans = ?", description, cbt.id_trans);
}

}  // namespace

// A cash sale is fulfilled at once, whatever the type says. An initial state of new becomes
// pending on issue; any other is kept as the type's own choice.
Target issued_state(const Cbtes& cbt, int initial_state) {
  if (is_cash(cbt)) return Est_Cbte_Cumplido;
  if (initial_state == Est_Cbte_Nuevo) return Est_Cbte_Pendiente;
  return {initial_state, chosen::type_initial};
}

// Opens no transaction of its own; complete_invoice calls it inside one, so number and release are
// stored together.
void release_voucher(db::Sql& sql, int id_trans) {
  release_held_instalments(sql, id_trans);
  store_cash_movement_state(sql, transitions::release_held_cash_movement, id_trans, cash_movement_done);
}

void complete_invoice(Context& context, int id_trans, Printing printing) {
  db::Transaction transaction(context.sql);
  Cbtes cbt = lock_for_numbering(context, existing_voucher(context, id_trans));
  const auto type = context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
  if (cbt.comprobante_nro == 0) {
    // A voided voucher that has no number does not use one up.
    if (is_void(cbt)) return;
    // A second print finds the number already set under the lock and does not take another.
    number_invoice(context, cbt, type);
  } else if (printing == Printing::on_save && !words_of(type).numbering.is_by_hand()) {
    // A saved number that the type does not leave to be typed by hand moves the counter on, so
    // that it is not handed out again.
    advance_counter_past(context, cbt.id_tipo_cbte, cbt.comprobante_nro);
  }
  if (!in_void_state(cbt.id_estado_cbte)) release_voucher(context.sql, id_trans);
  transaction.commit();
}

void complete_delivery_note(Context& context, int id_trans) {
  const Cbtes seen = existing_voucher(context, id_trans);
  const auto type = context.sql.find_or_blank<CbtesTipos>(seen.id_tipo_cbte);
  const TypeWords words = words_of(type);
  // Settles the common case, with nothing to number, without taking the lock.
  if (seen.comprobante_nro != 0 || !words.note_numbered_by_printing() || words.is_invoice) return;

  db::Transaction transaction(context.sql);
  Cbtes cbt = lock_for_numbering(context, seen);
  // Checked again because another user may have numbered or voided the note between the first read
  // and the lock.
  if (cbt.comprobante_nro != 0 || in_void_state(cbt.id_estado_cbte)) return;
  cbt.comprobante_nro = take_free_number(context, cbt);
  store_state_and_number(context.sql, cbt);
  transaction.commit();
}

}  // namespace zelvor::suite
