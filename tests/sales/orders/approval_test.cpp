/*
 * Orders waiting for approval are approved with F10 and rejected with F11, and their state is then
 * read from the database. A test adds orders in a given state, opens the screen, highlights or
 * tags some and answers the questions in the order they appear. Tagged orders are handled
 * together; with no tags the highlighted one is taken. Parameters decide whether approval takes
 * one step or a chain of two, so they are set before the screen opens.
 */
#include "orders_test.h"
#include "tables/cbtes_items.h"

namespace zelvor::testing {
namespace {

using OrderApproval = OrdersTest;
using suite::Est_Cbte_Anulado;
using suite::Est_Cbte_Aprob_Paso1;
using suite::Est_Cbte_Aprob_Paso2;
using suite::Est_Cbte_Parcial;
using suite::Est_Cbte_Pend_Aprob;
using suite::Est_Cbte_Pendiente;
using suite::Est_Cbte_Suspendido;

// The laboratory tab has a list of its own, ?LIST:2, which this name does not cover.
constexpr const char* pending = "?LIST";

// Only an approved order enrols its customer in its courses, which the learning platform would take.
TEST_F(OrderApproval, TheRuleRefusesAnOrderBeyondTheCreditLimitOrWithOverdueDebt) {
  db.set_parameter("Moddle_Activo", 1);
  db.execute("update productos set flag_moodle = 1 where id_producto = 'TOR-10'");
  db.execute("update clientes set cred_ctacte = 1000 where id_cliente = 2");
  // This debt falls due in ten days, so it uses up credit without being overdue. It leaves 200 of
  // the limit of 1000: the default order fits, while a net of 200 makes 242 with tax and brings
  // the sum to 1042.
  owe(2, 800, today() + 10);
  const int within = add_order(Est_Cbte_Pend_Aprob);
  const int beyond = add_order(Est_Cbte_Pend_Aprob, {.imp_gravado = 200});
  const int overdue = add_order(Est_Cbte_Pend_Aprob, {.id_cliente = 3});
  // Due yesterday, so customer 3 is refused for the overdue debt and not for the credit limit.
  owe(3, 50, today() - 1);
  open("PEDIDOS:CONFIRMAR");
  EXPECT_EQ(listed(pending), concat(within, " ", beyond, " ", overdue));

  // The order that passes comes last, so it also shows that the refusals before it do not block a
  // later approval.
  for (const int id : {beyond, overdue, within}) {
    highlight(pending, id);
    user.key(ui::keys::f(10));
    EXPECT_THAT(user.answer("&Si"), HasSubstr("aprobar el comprobante seleccionado"));
    if (id == beyond) {
      EXPECT_THAT(
          user.answer(),
          HasSubstr("supera el límite de crédito del cliente: saldo $ 800,00, pedido $ 242,00, límite $ 1.000,00."));
    } else if (id == overdue) {
      EXPECT_THAT(user.answer(), HasSubstr("deuda vencida por $ 50,00"));
    } else {
      // The message comes from the enrolment, which is tried for the approved order. Its failure
      // does not undo the approval, as the state below shows.
      EXPECT_THAT(user.answer(), HasSubstr("no está instalado"));
    }
  }
  EXPECT_EQ(state_of(beyond), Est_Cbte_Pend_Aprob);
  EXPECT_EQ(state_of(overdue), Est_Cbte_Pend_Aprob);
  EXPECT_EQ(state_of(within), Est_Cbte_Pendiente);
  EXPECT_EQ(listed(pending), concat(beyond, " ", overdue));
}

// With several orders tagged, one refusal does not stop the others: the order of customer 3 is
// approved although the other one stays pending. No debt is needed here, as the default order
// alone is above the limit of 100.
TEST_F(OrderApproval, OfSeveralTaggedOrdersARefusalSaysWhichOrderItIs) {
  db.execute("update clientes set cred_ctacte = 100 where id_cliente = 2");
  const int within = add_order(Est_Cbte_Pend_Aprob, {.id_cliente = 3});
  const int beyond = add_order(Est_Cbte_Pend_Aprob);
  open("PEDIDOS:CONFIRMAR");
  for (const int id : {within, beyond}) {
    highlight(pending, id);
    user.press("?TAGONE");
  }
  user.key(ui::keys::f(10));
  user.answer("&Si");
  // The seven zeros in the expected text are fixed, so the match needs an order number of one
  // digit.
  const int number = db.sql.find<Cbtes>(beyond)->comprobante_nro;
  EXPECT_THAT(user.answer(),
              HasSubstr(concat("PED X 0001-0000000", number, ": El pedido supera el límite de crédito del cliente")));
  EXPECT_EQ(state_of(beyond), Est_Cbte_Pend_Aprob);
  EXPECT_EQ(state_of(within), Est_Cbte_Pendiente);
}

// The suspended order had goods served, so it resumes as partial, while the one that waited for
// approval becomes pending. The two orders left without a tag must not change.
TEST_F(OrderApproval, TaggedOrdersAreApprovedOrVoidedTogetherAndASuspendedOneResumes) {
  const int first = add_order(Est_Cbte_Pend_Aprob);
  const int second = add_order(Est_Cbte_Pend_Aprob);
  const int suspended = add_order(Est_Cbte_Suspendido);
  serve(suspended);
  const int untagged = add_order(Est_Cbte_Pend_Aprob);
  open("PEDIDOS:CONFIRMAR");
  user.tab("&6 - Por DP. 1");
  EXPECT_EQ(listed(pending), concat(first, " ", second, " ", suspended, " ", untagged));
  for (const int id : {second, suspended}) {
    highlight(pending, id);
    user.press("?TAGONE");
  }
  user.key(ui::keys::f(10));
  EXPECT_THAT(user.answer("&Si"), HasSubstr("los comprobantes seleccionados"));
  EXPECT_EQ(state_of(second), Est_Cbte_Pendiente);
  EXPECT_EQ(state_of(suspended), Est_Cbte_Parcial);
  EXPECT_EQ(state_of(first), Est_Cbte_Pend_Aprob);

  // In one step an order is rejected without a key, and then it is void.
  highlight(pending, first);
  // The tagged orders have left the list, so F11 works on the highlighted one alone.
  user.key(ui::keys::f(11));
  EXPECT_THAT(user.answer("&Si"), HasSubstr("volver al estado anterior el Comprobante"));
  EXPECT_EQ(state_of(first), Est_Cbte_Anulado);
  EXPECT_EQ(db.sql.find<Cbtes>(first)->flag_anulado, 1);
  EXPECT_EQ(state_of(untagged), Est_Cbte_Pend_Aprob);
  EXPECT_EQ(listed(pending), std::to_string(untagged));
}

// An approved order may take another type and be closed as the company says; a suspended one only resumes.
TEST_F(OrderApproval, AnApprovedOrderTakesTheReplacingTypeAndIsClosedButASuspendedOneOnlyResumes) {
  // The value ends in a blank, yet the type stored below is plain OFA.
  db.set_parameter("REEMP_CBTE_PEDI", "OFA ");
  db.set_parameter("ANULAR_CBTE_PEDI", 1);
  const int waiting = add_order(Est_Cbte_Pend_Aprob);
  const int suspended = add_order(Est_Cbte_Suspendido);
  open("PEDIDOS:CONFIRMAR");
  user.tab("&6 - Por DP. 1");
  for (const int id : {waiting, suspended}) {
    highlight(pending, id);
    user.press("?TAGONE");
  }
  user.key(ui::keys::f(10));
  user.answer("&Si");
  // The replaced order is closed as void here because ANULAR_CBTE_PEDI is set. The suspended one
  // was tagged in the same run but keeps its type PED and returns to pending, since none of its
  // goods were served.
  EXPECT_EQ(header(waiting, "id_tipo_cbte, id_estado_cbte"), (Texts{"OFA", std::to_string(Est_Cbte_Anulado)}));
  EXPECT_EQ(header(suspended, "id_tipo_cbte, id_estado_cbte"), (Texts{"PED", std::to_string(Est_Cbte_Pendiente)}));
}

// With this installation number an order takes two approvals, and F11 undoes one step instead of
// voiding it. Autoriza_Anular at 0 makes the screen ask for the key first.
TEST_F(OrderApproval, TheChainPrintsAtItsSecondStepAndStepsBackOnlyWithTheKey) {
  db.set_parameter("Cliente_Omrel", 130);
  db.set_parameter("Autoriza_Anular", 0);
  db.set_parameter("K_val_anula", "llave");
  const int id = add_order(Est_Cbte_Pend_Aprob);
  open("PEDIDOS:CONFIRMAR");
  for (const int expected : {Est_Cbte_Aprob_Paso1, Est_Cbte_Aprob_Paso2}) {
    user.key(ui::keys::f(10));
    user.answer("&Si");
    EXPECT_EQ(state_of(id), expected);
  }
  // The call is counted after both steps, so one call means that the order was not printed at each
  // of them. The assertion also guards the index on the next line.
  ASSERT_EQ(calls().size(), 1U);
  EXPECT_EQ(calls()[0].name, "PEDIDO:IMPRIMIR");

  user.key(ui::keys::f(11));
  user.answer("&Si");
  user.scan("otra");
  user.answer();
  // A wrong key leaves the order where it was; the right one takes it back from the second step to
  // the first.
  EXPECT_EQ(state_of(id), Est_Cbte_Aprob_Paso2);
  user.key(ui::keys::f(11));
  user.answer("&Si");
  user.scan("llave");
  EXPECT_EQ(state_of(id), Est_Cbte_Aprob_Paso1);
}

// The laboratory tab needs both parameters: the installation number and the one that would hide it
// set to 0.
TEST_F(OrderApproval, TheLaboratoryWantsTheFinishingDateOfTheFirstLine) {
  db.set_parameter("Cliente_Omrel", 130);
  db.set_parameter("Pant_Labo_Ocultar", 0);
  const int id = add_order(Est_Cbte_Pend_Aprob);
  open("PEDIDOS:CONFIRMAR");
  user.tab("Laboratorio");
  user.press("?APROBAR:2");
  user.answer("&Si");
  EXPECT_EQ(user.answer(), "Atención: Debe ingresar la fecha de Finalización");
  EXPECT_EQ(state_of(id), Est_Cbte_Pend_Aprob);

  // The date is written behind the open screen, and the next approval accepts it, so the check
  // does not rely on what was read when the tab was shown.
  db.execute("update cbtes_items set fecha_venc = ? where id_trans = ?", today(), id);
  // F10 approves on the tab that is shown.
  user.key(ui::keys::f(10));
  user.answer("&Si");
  EXPECT_EQ(state_of(id), Est_Cbte_Aprob_Paso1);
  EXPECT_THAT(user.rows("?LIST:2"), IsEmpty());
}

}  // namespace
}  // namespace zelvor::testing
