#include "sales/voucher_rules/transitions.h"

#include <gmock/gmock.h>

#include "runtime/errors.h"
#include "tables/cbtes_items.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::testing {
namespace {

using namespace sales;
using namespace suite;

// The states that each transition may leave from, among the new, pending, fulfilled, void, partial, waiting for
// approval, suspended and in the first step of a chained approval.
TEST(Transitions, EachLeavesOnlyTheStatesWrittenBesideIt) {
  const std::vector<int> states = {Est_Cbte_Nuevo,   Est_Cbte_Pendiente,  Est_Cbte_Cumplido,   Est_Cbte_Anulado,
                                   Est_Cbte_Parcial, Est_Cbte_Pend_Aprob, Est_Cbte_Suspendido, Est_Cbte_Aprob_Paso1};
  struct Case {
    Transition transition;
    std::vector<int> leaves;
  };
  const std::vector<int> all_but_void = {0, 1, 2, 4, 5, 15, 13};
  for (const Case& c : std::vector<Case>{
           {transitions::approve_quote, {Est_Cbte_Parcial, Est_Cbte_Pend_Aprob}},
           {transitions::reject_quote, states},
           {transitions::decide_quote_lines, all_but_void},
           {transitions::suspend_order, all_but_void},
           {transitions::complete_order, all_but_void},
           {transitions::order_back_to_pending, all_but_void},
           {transitions::chained_order_back_to_pending, {Est_Cbte_Cumplido}},
           {transitions::approve_order, all_but_void},
           {transitions::unapprove_order, all_but_void},
           {transitions::complete_note, all_but_void},
           {transitions::note_back_to_pending, all_but_void},
           {transitions::note_awaits_documentation, all_but_void},
           {transitions::transfer_by_open_quantities, states},
           {transitions::transfer_back_to_dispatched, states},
           {transitions::invoice_approval(Est_Cbte_Pend_Aprob), {Est_Cbte_Pend_Aprob}},
           {transitions::unvoid, {Est_Cbte_Anulado}},
           {transitions::state_by_balance, all_but_void},
           {transitions::laboratory_approval, {Est_Cbte_Pend_Aprob, Est_Cbte_Aprob_Paso1}},
           {transitions::as_saved, states},
           {transitions::void_voucher, states},
           {transitions::fulfil_cash_sale, {Est_Cbte_Pendiente}},
           {transitions::void_by_reversal, {Est_Cbte_Pendiente}},
           {transitions::fulfil_reversal, {Est_Cbte_Pendiente}},
           {transitions::await_invoice_approval, all_but_void},
           {transitions::complete_billing_order, all_but_void},
           {transitions::dispatch_note, {Est_Cbte_Cumplido, Est_Cbte_Pend_Aprob}},
           {transitions::dispatched_note_back(Est_Cbte_Suspendido), {Est_Cbte_Suspendido}},
           {transitions::note_traced, states},
           {transitions::order_by_delivered_quantities, states},
           {transitions::suspend_earlier_order, {Est_Cbte_Nuevo, Est_Cbte_Pendiente, Est_Cbte_Parcial}},
           {transitions::void_approved_order, all_but_void},
           {transitions::first_save, {Est_Cbte_Nuevo}},
           {transitions::type_change_takes_type_state, states},
           {transitions::linked_voucher, states},
           {transitions::redeem_coupon, states},
           {transitions::origin_line_drawn, states},
           {transitions::source_by_lines, all_but_void},
           {transitions::dispatch_transfer, {Est_Cbte_Parcial}},
           {transitions::balance_follows, {Est_Cbte_Pendiente, Est_Cbte_Cumplido, Est_Cbte_Parcial}},
       }) {
    SCOPED_TRACE(c.transition.name);
    std::vector<int> leaves;
    for (const int state : states) {
      if (c.transition.may_leave(state)) leaves.push_back(state);
    }
    EXPECT_EQ(leaves, c.leaves);
  }
}

TEST(Transitions, ARefusedTransitionSaysItsOwnWordsOrIsSimplyNotTaken) {
  Cbtes quote{.id_estado_cbte = Est_Cbte_Cumplido};
  EXPECT_THAT([&] { take(transitions::approve_quote, quote, Est_Cbte_Pendiente); },
              ::testing::ThrowsMessage<Error>("El presupuesto ya no está pendiente de aprobación."));
  Cbtes order{.id_estado_cbte = Est_Cbte_Anulado};
  EXPECT_THAT([&] { take(transitions::order_back_to_pending, order, Est_Cbte_Pendiente); },
              ::testing::ThrowsMessage<Error>("El pedido está anulado: no puede volver a estar pendiente."));
  EXPECT_FALSE(take(transitions::suspend_order, order, Est_Cbte_Suspendido));
  EXPECT_EQ(order.id_estado_cbte, Est_Cbte_Anulado);

  quote.id_estado_cbte = Est_Cbte_Pend_Aprob;
  EXPECT_TRUE(take(transitions::approve_quote, quote, Est_Cbte_Pendiente));
  EXPECT_EQ(quote.id_estado_cbte, Est_Cbte_Pendiente);
}

// The refusals that windows show in their own message boxes, with the words and titles that users know.
TEST(Transitions, RefusalsShownByTheirWindows) {
  struct Case {
    Transition transition;
    int state;
    std::string_view refusal;
    std::string_view title;
  };
  for (const Case& c : std::vector<Case>{
           {transitions::dispatch_note, Est_Cbte_Pendiente,
            "Solo se pueden confirmar Remitos en estado Completo/Pendientes de Documentacion.", "Error"},
           {transitions::dispatched_note_back(Est_Cbte_Despachado), Est_Cbte_Cumplido,
            "Solo se pueden volver a Completo remitos en estado Despachado.", "Error"},
           {transitions::void_by_reversal, Est_Cbte_Cumplido,
            "Para Anular por Reversión el Cbte debe estar en estado pendiente.", "Proceso inválido"},
       }) {
    SCOPED_TRACE(c.transition.name);
    Cbtes cbt{.id_estado_cbte = c.state};
    EXPECT_THAT([&] { take(c.transition, cbt, Est_Cbte_Cumplido); }, ::testing::ThrowsMessage<Error>(c.refusal));
    EXPECT_EQ(c.transition.refusal_title, c.title);
    EXPECT_EQ(cbt.id_estado_cbte, c.state);
  }
}

// A coupon redeemed already is not redeemed again; the lines and instalments of a voucher take transitions as its
// header does.
TEST(Transitions, RowsOfEveryKindTakeThem) {
  Cbtes coupon{.id_estado_cbte = Est_Cbte_Canjeado};
  EXPECT_FALSE(take(transitions::redeem_coupon, coupon, Est_Cbte_Canjeado));
  CbtesItems line{.id_estado_cbte = Est_Cbte_Pendiente};
  EXPECT_TRUE(take(transitions::origin_line_drawn, line, Est_Cbte_Cumplido));
  EXPECT_EQ(line.id_estado_cbte, Est_Cbte_Cumplido);
  ClientesCtacte instalment{.id_estado_cbte = Est_Cbte_Anulado};
  EXPECT_FALSE(take(transitions::balance_follows, instalment, Est_Cbte_Pendiente));
  EXPECT_EQ(instalment.id_estado_cbte, Est_Cbte_Anulado);
}

}  // namespace
}  // namespace zelvor::testing
