/*
 * Puts a window's questions and messages around the voiding of a voucher. A caller asks through
 * confirm_void() and then voids, either directly with void_or_tell() or by the rules of the
 * voucher's type with void_as_its_type_says(). The latter refuses, voids, or has a reversing
 * voucher written and passed on for authorisation. Errors caught here are shown to the user and
 * come back as false, so the caller need not report them again.
 */
#include "sales/voucher_browse/void_action.h"

#include "runtime/concat.h"
#include "sales/frame/key_prompts.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_browse/electronic_authorisation.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {
namespace {

using suite::Context;

// Answers the new voucher's transaction, or 0 when it was refused, which it tells the user.
int write_reversal(Context& context, const Cbtes& cbt, std::string_view failure_title) {
  constexpr std::size_t longest_reason = 100;
  std::string reason;
  try {
    // The first row carries the outcome: column 0 is 0 on success, column 1 holds the reason of a
    // refusal, and column 2 the new voucher's transaction.
    const db::Row outcome = context.sql.call("QP_CBTE_ANULAR_REVERSION", {cbt.id_trans}).at(0);
    if (outcome[0].integer() == 0) return outcome[2].integer();
    reason = left(trim(outcome[1].text()), longest_reason);
  } catch (const db::DatabaseError& failure) {
    reason = failure.what();
  }
  refuse(context, "Ocurrió un error al Anular el Comprobante.|" + reason, failure_title, ui::Icon::information);
  return 0;
}

bool reverse(Context& context, const Cbtes& cbt, std::string_view failure_title) {
  if (const Transition& voiding = transitions::void_by_reversal; !voiding.may_leave(cbt.id_estado_cbte)) {
    return refuse(context, voiding.refusal, voiding.refusal_title, ui::Icon::question);
  }
  const int reversal = write_reversal(context, cbt, failure_title);
  if (reversal == 0) return false;
  // The procedure answered only an id, and aprobador_electronico() needs the record to judge its
  // state.
  Cbtes note = context.sql.find_or_blank<Cbtes>(reversal);
  const Authorisation outcome = aprobador_electronico(context, note);
  // The tax agency's client may leave it pending, but it is applied in full to what it reverses.
  if (outcome == Authorisation::granted) {
    take_and_store(context.sql, transitions::fulfil_reversal, note, suite::Est_Cbte_Cumplido);
  }
  // not_asked counts as done too: the reversal is stored, and was merely not sent from here.
  return outcome != Authorisation::denied;
}

}  // namespace

bool confirm_void(suite::Context& context, int id_trans, const VoidQuestion& question) {
  if (id_trans == 0) {
    context.screen.message("Debe marcar un Comprobante", "Error", ui::Icon::information);
    return false;
  }
  // The order matters: when the key is refused, the question does not appear.
  return (!question.asks_key || is_authorised(context, "Autoriza_Anular")) &&
         context.screen.ask(question.text, question.title, question.icon, question.buttons, question.default_button) ==
             1;
}

bool void_or_tell(suite::Context& context, int id_trans, std::string_view title, VoidRule rule) {
  try {
    void_voucher(context, id_trans, rule);
    return true;
  } catch (const Error& failure) {
    context.screen.message(failure.what(), title, ui::Icon::warning);
    return false;
  }
}

void tell_voided(suite::Context& context) {
  context.screen.message("Anulación Satisfactoria.", "Informe de Proceso", ui::Icon::finished);
}

bool void_as_its_type_says(Context& context, int id_trans, std::string_view failure_title) {
  const Cbtes cbt = context.sql.find_or_blank<Cbtes>(id_trans);
  const CbtesTipos type = context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
  context.trace(cbt.id_tipo_cbte);
  // Tested before the reversal flag, so a type with flag_anula 0 and flag_anula_x_reversion 1 is
  // refused and no reversal is written.
  if (type.flag_anula == 0) {
    return refuse(context, "No está permitido Anular este Tipo de Cbte.", "Proceso inválido", ui::Icon::question);
  }
  if (type.flag_anula_x_reversion == 0) {
    context.trace("entre sin reversion");
    return void_or_tell(context, id_trans, failure_title);
  }
  context.trace("entre a generar cbte reversion");
  return reverse(context, cbt, failure_title);
}

}  // namespace zelvor::sales
