/*
 * Lets the user move one voucher to another state and stores it at once. The voucher is read and
 * checked before the list opens, then locked and checked again inside a transaction that begins
 * only after the choice. No lock is therefore held while the user is deciding.
 */
#include "suite/lookups/voucher_state_change.h"

#include <charconv>

#include "suite/data/context.h"
#include "suite/data/transitions.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/vouchers.h"
#include "tables/cbtes.h"

namespace zelvor::suite {

bool cbte_cambiarestado(Context& context, std::string_view id_trans) {
  int id = 0;
  // Text that does not start with a number leaves id at 0, and the lookup then decides.
  std::from_chars(id_trans.data(), id_trans.data() + id_trans.size(), id);
  const std::optional<Cbtes> voucher = context.sql.find<Cbtes>(id);
  if (!voucher) {
    context.screen.message("Error al leer Cbte.");
    return false;
  }
  const Transition& chosen = transitions::chosen_state;
  if (!chosen.may_leave(voucher->id_estado_cbte)) {
    context.screen.message(std::string(chosen.refusal), std::string(chosen.refusal_title), ui::Icon::information);
    return false;
  }
  CbtesEstados state{.id_estado_cbte = voucher->id_estado_cbte};
  // Picking the state the voucher already has counts as no change and answers false without a
  // message.
  if (!cbtes_estados_elegir(context, state) || state.id_estado_cbte == voucher->id_estado_cbte) return false;
  // Voiding gives back what the voucher took, which a bare change of state would not.
  if (in_void_state(state.id_estado_cbte)) {
    context.screen.message("Un comprobante se anula con su botón Anular.", "Error", ui::Icon::information);
    return false;
  }
  db::Transaction transaction(context.sql);
  std::optional<Cbtes> locked = context.sql.lock<Cbtes>(id);
  // Another workstation may have voided it meanwhile.
  if (!locked || !chosen.may_leave(locked->id_estado_cbte)) return false;
  // The change is applied to the row just locked, not to the copy read before the dialog, which
  // may be out of date by now.
  take(chosen, *locked, Target{state.id_estado_cbte, suite::chosen::from_the_list});
  store_state(context.sql, *locked);
  transaction.commit();
  return true;
}

}  // namespace zelvor::suite
