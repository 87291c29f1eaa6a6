/*
 * Moves orders through approval and back under one of two schemes, which a parameter selects. The
 * single step makes an order pending at once, or voids it after approval if so configured; the
 * chain goes through two intermediate states. Each operation runs inside change_order, whose
 * callback alters the order and answers whether a change was made to it there. Voided orders are
 * refused before any approval.
 */
#include "sales/orders/approval_rules.h"

#include "sales/orders/order_states.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "tables/cbtes_items.h"
#include "tables/productos.h"

namespace zelvor::sales {
namespace {

using suite::Context;

constexpr int chain_scheme = 130;
// An installation that, beside the chain's, changes no pending order.
constexpr int keeps_pending_scheme = 377;

// A suspended order goes back to the state that resumed_state finds and keeps its type. Any other
// becomes pending and takes the replacement type, if one is configured.
void approve_in_one_step(Context& context, Cbtes& order) {
  if (order.id_estado_cbte == suite::Est_Cbte_Suspendido) {
    take(transitions::approve_order, order, resumed_state(context.sql, order.id_trans));
    return;
  }
  take(transitions::approve_order, order, suite::Est_Cbte_Pendiente);
  const std::string type = context.param_text("REEMP_CBTE_PEDI");
  if (!type.empty()) order.id_tipo_cbte = type;
}

}  // namespace

ApprovalScheme approval_scheme(Context& context) {
  return context.param_int("Cliente_Omrel") == chain_scheme ? ApprovalScheme::chain : ApprovalScheme::single_step;
}

bool keeps_pending_orders(Context& context) {
  const int installation = context.param_int("Cliente_Omrel");
  return installation == chain_scheme || installation == keeps_pending_scheme;
}

// One step forward: Pend_Aprob, Paso1, Paso2, Pendiente. A state outside the chain comes back
// unchanged.
int chain_approved(int state) {
  switch (state) {
    case suite::Est_Cbte_Pend_Aprob:
      return suite::Est_Cbte_Aprob_Paso1;
    case suite::Est_Cbte_Aprob_Paso1:
      return suite::Est_Cbte_Aprob_Paso2;
    case suite::Est_Cbte_Aprob_Paso2:
      return suite::Est_Cbte_Pendiente;
    default:
      return state;
  }
}

// One step back, and more than the mirror of chain_approved: a fulfilled order also returns to
// pending, though no approval step leads from pending to fulfilled.
int chain_unapproved(int state) {
  switch (state) {
    case suite::Est_Cbte_Aprob_Paso2:
      return suite::Est_Cbte_Aprob_Paso1;
    case suite::Est_Cbte_Aprob_Paso1:
      return suite::Est_Cbte_Pend_Aprob;
    case suite::Est_Cbte_Pendiente:
      return suite::Est_Cbte_Aprob_Paso2;
    case suite::Est_Cbte_Cumplido:
      return suite::Est_Cbte_Pendiente;
    default:
      return state;
  }
}

std::string approval_refusal(Context& context, int id_trans) {
  return save_step("No se pudo validar la aprobación del pedido.", [&] {
    db::Sql& sql = context.sql;
    // An empty text means that the order may be approved; trimming makes an answer of mere blanks
    // count as empty.
    return trim(sql.value<std::string>(sql.dialect().select_function("QFU_Pedidos_Validar_Aprobacion", 1), id_trans));
  });
}

Approval approve_order(Context& context, int id_trans) {
  Approval approval;
  approval.cbt = change_order(context, id_trans, [&](Cbtes& order) {
    refuse_voided(order);
    if (approval_scheme(context) == ApprovalScheme::chain) {
      // Read before the state moves on, so it is true just for the step from Paso1 to Paso2.
      approval.prints = order.id_estado_cbte == suite::Est_Cbte_Aprob_Paso1;
      return take(transitions::approve_order, order, chain_approved(order.id_estado_cbte));
    }
    // A rule that cannot be asked throws, and so approves nothing.
    approval.refusal = approval_refusal(context, id_trans);
    if (!approval.refusal.empty()) return false;
    // Noted beforehand, because approve_in_one_step overwrites the state. A resumed order is never
    // voided here.
    const bool resumes = order.id_estado_cbte == suite::Est_Cbte_Suspendido;
    approve_in_one_step(context, order);
    if (resumes || context.param_int("ANULAR_CBTE_PEDI") != 1) return true;
    // Voided as every voucher is, so that what it took from its origins goes back.
    save_step("Error al salvar el cbte.", [&] {
      // void_voucher receives only the number, so the replacement type has to be in the database
      // before it runs.
      context.sql.execute("update cbtes set id_tipo_cbte = ? where id_trans = ?", order.id_tipo_cbte, id_trans);
    });
    void_voucher(context, id_trans);
    take(transitions::void_approved_order, order, suite::Est_Cbte_Anulado);
    return false;
  });
  return approval;
}

void unapprove_order(Context& context, int id_trans, bool authorised) {
  change_order(context, id_trans, [&](Cbtes& order) {
    // In the single step, undoing an approval voids the order, whatever `authorised` says; that
    // argument counts only for the chain.
    if (approval_scheme(context) == ApprovalScheme::single_step) {
      void_voucher(context, id_trans);
      return false;
    }
    if (!authorised) return false;
    // Back from void it would take from its origins a second time.
    refuse_voided(order);
    return take(transitions::unapprove_order, order, chain_unapproved(order.id_estado_cbte));
  });
}

Approval approve_in_laboratory(Context& context, int id_trans) {
  Approval approval;
  approval.cbt = change_order(context, id_trans, [&](Cbtes& order) {
    refuse_voided(order);
    if (approval_scheme(context) == ApprovalScheme::single_step) {
      // Neither the approval rule nor the replacement type plays a part here, unlike in
      // approve_order.
      return take(transitions::approve_order, order, suite::Est_Cbte_Pendiente);
    }
    const std::optional<CbtesItems> first = context.sql.find<CbtesItems>(id_trans, 1);
    if (!first) return false;
    // Tested on the order's first item before the state, so a missing date stops with an error
    // even an order that the laboratory could not move.
    if (first->fecha_venc_d.empty()) throw Error("Atención: Debe ingresar la fecha de Finalización", "Error");
    // The laboratory takes only the first two steps.
    const int state = order.id_estado_cbte;
    if (!transitions::laboratory_approval.may_leave(state)) return false;
    approval.prints = state == suite::Est_Cbte_Aprob_Paso1;
    return take(transitions::laboratory_approval, order, chain_approved(state));
  });
  return approval;
}

// True when at least one line has a product flagged for Moodle; with the parameter other than 1,
// no query is made.
bool enrols_courses(Context& context, int id_trans) {
  if (context.param_int("Moddle_Activo") != 1) return false;
  return context.sql.value<int>(
             "select count(*) from cbtes_items i join productos p on p.id_producto = i.id_producto "
             "where i.id_trans = ? and p.flag_moodle <> 0",
             id_trans) > 0;
}

}  // namespace zelvor::sales
