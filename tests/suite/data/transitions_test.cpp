#include "suite/data/transitions.h"

#include <gmock/gmock.h>

#include "runtime/errors.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::testing {
namespace {

using namespace suite;

// The states that each of the suite's transitions may leave from, among the new, pending, fulfilled, void, partial,
// waiting for approval, suspended and waiting for authorisation.
TEST(SuiteTransitions, EachLeavesOnlyTheStatesWrittenBesideIt) {
  const std::vector<int> states = {Est_Cbte_Nuevo,   Est_Cbte_Pendiente,  Est_Cbte_Cumplido,   Est_Cbte_Anulado,
                                   Est_Cbte_Parcial, Est_Cbte_Pend_Aprob, Est_Cbte_Suspendido, Est_Cbte_Pend_Autoriz};
  struct Case {
    Transition transition;
    std::vector<int> leaves;
  };
  for (const Case& c : std::vector<Case>{
           {transitions::balance_follows, {Est_Cbte_Pendiente, Est_Cbte_Cumplido, Est_Cbte_Parcial}},
           {transitions::lower_open_instalment, {Est_Cbte_Pendiente, Est_Cbte_Parcial}},
           {transitions::voucher_drawn_on, states},
           {transitions::fulfil_settled, {Est_Cbte_Pendiente, Est_Cbte_Parcial}},
           {transitions::settle_exchange_difference, {Est_Cbte_Parcial}},
           {transitions::void_with_instalments, states},
           {transitions::issue_by_printing, {Est_Cbte_Nuevo, Est_Cbte_Anulado}},
           {transitions::release_held_instalments, {Est_Cbte_Anulado}},
           {transitions::receipt_by_balance, states},
           {transitions::chosen_state, {0, 1, 2, 4, 5, 15, 16}},
       }) {
    SCOPED_TRACE(c.transition.name);
    std::vector<int> leaves;
    for (const int state : states) {
      if (c.transition.may_leave(state)) leaves.push_back(state);
    }
    EXPECT_EQ(leaves, c.leaves);
  }
}

// A refused transition leaves the row as it stood; one with words of its own says them.
TEST(SuiteTransitions, ARefusedTransitionLeavesTheRowAsItStood) {
  ClientesCtacte voided{.id_estado_cbte = Est_Cbte_Anulado};
  EXPECT_FALSE(take(transitions::balance_follows, voided, Est_Cbte_Pendiente));
  EXPECT_EQ(voided.id_estado_cbte, Est_Cbte_Anulado);
  Cbtes cbt{.id_estado_cbte = Est_Cbte_Anulado};
  EXPECT_THAT([&] { take(transitions::chosen_state, cbt, Est_Cbte_Pendiente); },
              ::testing::ThrowsMessage<Error>("No se puede cambiar el estado de un comprobante anulado."));
  EXPECT_EQ(cbt.id_estado_cbte, Est_Cbte_Anulado);
  cbt.id_estado_cbte = Est_Cbte_Nuevo;
  EXPECT_TRUE(take(transitions::issue_by_printing, cbt, Est_Cbte_Cumplido));
  EXPECT_EQ(cbt.id_estado_cbte, Est_Cbte_Cumplido);
}

}  // namespace
}  // namespace zelvor::testing
