#include "sales/voucher_rules/transitions.h"

#include <gmock/gmock.h>

#include "runtime/errors.h"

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

}  // namespace
}  // namespace zelvor::testing
