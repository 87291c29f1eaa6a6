/*
 * Saves a change to a voucher that already exists, running every step on the one in-memory voucher
 * against a locked copy of the stored one. The stored state and number go back first, because the
 * first-save, numbering and approval decisions read them. The header and links are written only at
 * the end, and the old rows are deleted last.
 */
#include "sales/voucher_rules/stored_change.h"

#include "sales/voucher_rules/origin_lines.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/stored_voucher.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_number.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view numbering_failure = "Error al numerar el comprobante.";

}  // namespace

void leave_unnumbered(Cbtes& cbt) {
  take(transitions::void_voucher, cbt, suite::Est_Cbte_Anulado);
  cbt.comprobante_nro = 0;
}

void change_stored_voucher(suite::Context& context, Voucher& voucher, const StoredChangeOptions& options) {
  Cbtes& cbt = voucher.cbt;
  // The counter before the header, as a printing takes them.
  save_step(numbering_failure, [&] { suite::lock_counter(context, cbt.id_tipo_cbte); });
  const auto stored = save_step("Error al leer el cbte.", [&] { return StoredVoucher(context.sql, cbt.id_trans); });
  stored.keep_standing(voucher);
  // keep_standing has just put back the stored state, so this moves only a voucher still in a
  // state that first_save may leave.
  if (options.first_state && transitions::first_save.may_leave(cbt.id_estado_cbte)) {
    take(transitions::first_save, cbt, options.first_state());
  }
  if (voucher.is_cash()) take(transitions::fulfil_cash_sale, cbt, suite::Est_Cbte_Cumplido);
  save_step(numbering_failure, [&] {
    if (options.unnumbered) {
      leave_unnumbered(cbt);
    } else if (options.number_from_counter) {
      number_new_voucher(context, voucher, true);
    } else {
      check_changed_number(context, voucher, stored.cbt());
    }
  });

  save_step("Error al leer la cola de items",
            [&] { complete_lines(context, voucher, false, options.completion, options.products); });
  prepare_instalments(voucher);
  stored.keep_consumed(voucher);
  stored.keep_collected(voucher);
  // Relies on keep_standing having restored an authorisation the form's copy lacked; without it an
  // authorised voucher could be sent to wait again.
  if (options.awaits_approval && stored.can_wait_for_approval(cbt)) {
    take(transitions::await_invoice_approval, cbt,
         Target{suite::invoice_approval_state(context), "Est_Pend_Aprob_Fac"});
  }
  update_header(context.sql, cbt);
  save_step("Error al agregar en cbtes aplica", [&] { relink_lines(context.sql, voucher); });
  // Comes after relinking, and the caller then writes the rows anew.
  delete_rows(context.sql, cbt.id_trans);
}

}  // namespace zelvor::sales
