#include "suite/data/transitions.h"

#include <gmock/gmock.h>

#include "runtime/errors.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::testing {
namespace {

using namespace suite;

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
