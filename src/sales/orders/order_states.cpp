/*
 * Changes an order's state by hand, with change_order as the one path to the database: it locks
 * the header, runs a callback on it, stores state and type if that answers true, and commits.
 * Suspending and completing reach it through set_state; reopening brings its own callback, which
 * picks the target from the approval scheme and the current state.
 */
#include "sales/orders/order_states.h"

#include "sales/orders/approval_rules.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

using suite::Context;

constexpr const char* read_failure = "Error al leer el cbte.";

bool set_state(Context& context, int id_trans, const Transition& transition, const Target& state,
               std::string_view failure) {
  bool changed = false;
  change_order(
      context, id_trans, [&](Cbtes& order) { return changed = take(transition, order, state); }, failure);
  return changed;
}

}  // namespace

Cbtes change_order(Context& context, int id_trans, const std::function<bool(Cbtes&)>& change,
                   std::string_view write_failure) {
  db::Transaction transaction(context.sql);
  std::optional<Cbtes> order = save_step(read_failure, [&] { return context.sql.lock<Cbtes>(id_trans); });
  if (!order) throw Error(read_failure);
  const bool stores = change(*order);
  // The commit runs even when the change answers false, so that what the change itself wrote, such
  // as a voiding, is kept.
  save_step(write_failure, [&] {
    if (stores) {
      store_state_and_type(context.sql, *order);
    }
    transaction.commit();
  });
  return *order;
}

void refuse_voided(const Cbtes& order) { check_may_leave(transitions::order_back_to_pending, order.id_estado_cbte); }

int resumed_state(db::Sql& sql, int id_trans) {
  // A line counts as served only when its balance is 0: balances 0 and 5 resume as partial, 3 and
  // 5 as pending.
  const bool served =
      sql.exists<CbtesItems>(col(&CbtesItems::id_trans) == id_trans && col(&CbtesItems::cantidad_saldo) == 0);
  return served ? suite::Est_Cbte_Parcial : suite::Est_Cbte_Pendiente;
}

bool suspend_order(Context& context, int id_trans) {
  return set_state(context, id_trans, transitions::suspend_order, company_state(context, "Id_Est_Cbte_Suspen"),
                   "Ocurrió un error al actualizar el Comprobante.");
}

bool complete_order(Context& context, int id_trans) {
  return set_state(context, id_trans, transitions::complete_order, suite::Est_Cbte_Cumplido,
                   "Ocurrió un error al recuperar el Comprobante.");
}

void reopen_order(Context& context, int id_trans, bool authorised) {
  change_order(context, id_trans, [&](Cbtes& order) {
    refuse_voided(order);
    if (approval_scheme(context) == ApprovalScheme::chain) {
      // Without authorisation this answers false before trying the transition, so nothing is
      // stored and no error is raised.
      return authorised && take(transitions::chained_order_back_to_pending, order, suite::Est_Cbte_Pendiente);
    }
    if (order.id_estado_cbte == suite::Est_Cbte_Suspendido) {
      return take(transitions::order_back_to_pending, order, resumed_state(context.sql, id_trans));
    }
    take(transitions::order_back_to_pending, order, suite::Est_Cbte_Pendiente);
    // Only an order that was not suspended gets here, so a resumed one keeps its type. An empty
    // parameter also leaves the type alone.
    const std::string type = context.param_text("REEMP_CBTE_PEDI");
    if (!type.empty()) order.id_tipo_cbte = type;
    return true;
  });
}

}  // namespace zelvor::sales
