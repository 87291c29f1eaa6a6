/*
 * The order browse is driven from its buttons, and the result is checked in the list, in the
 * database or in the recorded calls to other procedures. Most actions work on the highlighted
 * order, so tests often add an extra order first and highlight the second: an action that took the
 * first row would then show up. Dialogs must be answered in the order they appear, because an
 * answer goes to the one that is open. After a change of parameters the tests restart and open the
 * browse again.
 */
#include "orders_test.h"
#include "tables/cbtes_items.h"

namespace zelvor::testing {
namespace {

using OrderBrowse = OrdersTest;
using suite::Est_Cbte_Anulado;
using suite::Est_Cbte_Cumplido;
using suite::Est_Cbte_Parcial;
using suite::Est_Cbte_Pend_Aprob;
using suite::Est_Cbte_Pendiente;
using suite::Est_Cbte_Suspendido;

// Ids are given from 1 in the order of insertion, so 3 and 4, the OFA and the REM, are the ones
// missing from the list. The voided order 2 stays in it.
TEST_F(OrderBrowse, ListsOrdersOfEveryStateButNotBillingOrdersAndVoidedOnesInRed) {
  add_order(Est_Cbte_Pendiente);
  add_order(Est_Cbte_Anulado);
  add_order(Est_Cbte_Pendiente, {.id_tipo_cbte = "OFA"});
  add_order(Est_Cbte_Pendiente, {.id_tipo_cbte = "REM"});
  add_order(Est_Cbte_Suspendido);
  open("PEDIDOS");
  EXPECT_EQ(listed(), "1 2 5");
  user.type("?CBT:COMPROBANTE_NRO", "5");
  EXPECT_EQ(user.selected(orders, "Trans"), "5");

  // Numbered in another branch too, the orders are no longer read by their one numbering.
  add_order(Est_Cbte_Pendiente, {.id_sucursal = 2});
  restart();
  open("PEDIDOS");
  EXPECT_EQ(listed(), "1 2 5 6");
  const ui::ControlState list = user.control(orders);
  const auto& rows = list.list->rows;
  // Rows count from 0, so row 1 is the voided order 2 and row 2 is the suspended order 5, which
  // must keep another colour.
  EXPECT_EQ(rows[1][0].colour, (ui::Colour{255, 0, 0}));
  EXPECT_NE(rows[2][0].colour, (ui::Colour{255, 0, 0}));
  // On this screen ?LIST holds the lines of the order, whereas on the approval screen the same
  // name is the list of orders.
  EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("TOR-10"));
}

// The tab starts without a state, and the caption of its button says so until one is picked.
TEST_F(OrderBrowse, TheStateTabListsTheOrdersOfTheStateChosen) {
  add_order(Est_Cbte_Pendiente);
  add_order(Est_Cbte_Suspendido);
  open("PEDIDOS");
  user.tab("Por Estado");
  EXPECT_EQ(user.shown("?CBTES_ESTADOS:ELEGIR"), "Elegir Estados");
  user.press("?CBTES_ESTADOS:ELEGIR");
  user.pick("Suspendido");
  EXPECT_EQ(listed(), "2");
}

// Customer 2, who is the default of add_order, now refers to customer 3 as holder. Customer 3
// refers to nobody, so the second order shows both columns empty.
TEST_F(OrderBrowse, ShowsTheHolderAndThePriceListThatTheOrderGoesBy) {
  db.execute("update clientes set id_cliente_ref = 3 where id_cliente = 2");
  add_order(Est_Cbte_Pendiente);
  add_order(Est_Cbte_Pendiente, {.id_cliente = 3});
  open("PEDIDOS");
  const std::string holder = db.sql.value<std::string>("select razon_social from clientes where id_cliente = 3");
  EXPECT_THAT(user.column(orders, "Razón Social Titular"), ElementsAre(holder, ""));
  EXPECT_THAT(user.column(orders, "Cod.Titular"), ElementsAre("3", ""));
}

// State 0 counts as still pending. In the installations 130 and 377 even a pending order cannot be
// changed, which the last two cases show with a state that opens elsewhere.
TEST_F(OrderBrowse, ChangesOnlyWhatIsStillPendingAndTheOrderThatIsHighlighted) {
  const struct {
    int state;
    int installation;
    bool opens;
  } cases[] = {{0, 0, true},
               {Est_Cbte_Pendiente, 0, true},
               {Est_Cbte_Pend_Aprob, 0, true},
               {Est_Cbte_Cumplido, 0, false},
               {Est_Cbte_Anulado, 0, false},
               {Est_Cbte_Parcial, 0, false},
               {Est_Cbte_Suspendido, 0, false},
               {Est_Cbte_Pendiente, 130, false},
               {Est_Cbte_Pendiente, 377, false}};
  // This first order stays pending throughout, so a browse that looked at it instead of the
  // highlighted one would open the form in the cases that must refuse.
  add_order(Est_Cbte_Pendiente);
  const int id = add_order(Est_Cbte_Pendiente);
  for (const auto& c : cases) {
    SCOPED_TRACE(concat("state ", c.state, " installation ", c.installation));
    // The number is set in each case, also when it is 0, so no case inherits the installation of
    // the one before.
    db.set_parameter("Cliente_Omrel", c.installation);
    db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", c.state, id);
    // Calls pile up over the whole test, and the count of one below holds for a single case.
    calls().clear();
    restart();
    open("PEDIDOS");
    user.click(orders, 1);
    user.press("?CAMBIAR");
    if (c.opens) {
      ASSERT_EQ(calls().size(), 1U);
      EXPECT_EQ(calls()[0].id_trans, id);
      EXPECT_EQ(calls()[0].request, suite::ChangeRecord);
    } else {
      EXPECT_EQ(user.answer(), "Solo pueden actualizarse los pedidos pendientes");
      EXPECT_THAT(calls(), IsEmpty());
    }
  }
}

// The state is checked before the key is asked for: the fulfilled order is refused at once, while
// the pending one goes through the key, the question and then the void.
TEST_F(OrderBrowse, AVoidAsksForTheKeyAndIsRefusedForAFulfilledOrderUnlessAllowed) {
  db.set_parameter("Autoriza_Anular", 0);
  db.set_parameter("K_val_anula", "llave");
  const int pending = add_order(Est_Cbte_Pendiente);
  const int fulfilled = add_order(Est_Cbte_Cumplido);
  open("PEDIDOS");
  user.click(orders, 1);
  user.press("?BANULAR");
  EXPECT_EQ(user.answer(), "No esta permitido anular Pedido en el estado actual!");

  user.click(orders, 0);
  user.press("?BANULAR");
  user.scan("otra");
  // This dismisses the message about the wrong key, so that the next press reaches the browse
  // again.
  user.answer();
  EXPECT_EQ(state_of(pending), Est_Cbte_Pendiente);
  user.press("?BANULAR");
  user.scan("llave");
  // Enter takes the button that has the focus, which keeps the order.
  EXPECT_EQ(user.answer(), "Esta seguro que desea anular el comprobante seleccionado?");
  EXPECT_EQ(state_of(pending), Est_Cbte_Pendiente);
  user.press("?BANULAR");
  user.scan("llave");
  user.answer("&Si");
  EXPECT_THAT(user.answer(), HasSubstr("Anulación Satisfactoria"));
  EXPECT_EQ(state_of(pending), Est_Cbte_Anulado);
  EXPECT_EQ(db.sql.find<Cbtes>(pending)->flag_anulado, 1);

  // The first parameter lets a fulfilled order be voided. With the second at 1 no key is asked
  // for, so the question comes straight after the button.
  db.set_parameter("Ped_Permite_Anular", 1);
  db.set_parameter("Autoriza_Anular", 1);
  restart();
  open("PEDIDOS");
  user.click(orders, 1);
  user.press("?BANULAR");
  user.answer("&Si");
  user.answer();
  EXPECT_EQ(state_of(fulfilled), Est_Cbte_Anulado);
}

// A suspended order does not simply become pending again: the state follows its lines, so the
// served one returns as partial. An order that is void must keep its state whichever of the three
// buttons is pressed.
TEST_F(OrderBrowse, SuspendedOrdersComeBackAsTheirLinesWereServedAndVoidedOnesDoNot) {
  const int open_order = add_order(Est_Cbte_Pendiente);
  const int served = add_order(Est_Cbte_Suspendido);
  serve(served);
  const int voided = add_order(Est_Cbte_Anulado);
  open("PEDIDOS");

  highlight(orders, open_order);
  user.press("?SUSPENDER");
  // Cancelling the question must leave the order as it was, hence the check of the state before
  // the button is pressed again.
  EXPECT_THAT(user.answer("Cancelar"), HasSubstr("suspender"));
  EXPECT_EQ(state_of(open_order), Est_Cbte_Pendiente);
  user.press("?SUSPENDER");
  user.answer("Aceptar");
  EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
  EXPECT_EQ(state_of(open_order), Est_Cbte_Suspendido);

  for (const int id : {open_order, served}) {
    highlight(orders, id);
    user.press("?VOLVERPENDIENTE");
    user.answer("&Si");
  }
  EXPECT_EQ(state_of(open_order), Est_Cbte_Pendiente);
  EXPECT_EQ(state_of(served), Est_Cbte_Parcial);
  // No replacing type is set in this test, so the order comes back as the PED it was.
  EXPECT_EQ(db.sql.find<Cbtes>(open_order)->id_tipo_cbte, "PED");

  highlight(orders, voided);
  user.press("?VOLVERPENDIENTE");
  user.answer("&Si");
  EXPECT_THAT(user.answer(), HasSubstr("anulado"));
  user.press("?SUSPENDER");
  user.answer("Aceptar");
  user.press("?COMPLETARPEDIDO");
  user.answer("Aceptar");
  EXPECT_EQ(state_of(voided), Est_Cbte_Anulado);
}

// Completing an order by hand changes its state alone: what its lines have open stays as it was.
TEST_F(OrderBrowse, ACompletedOrderKeepsWhatItsLinesHaveOpen) {
  const int id = add_order(Est_Cbte_Parcial);
  // Quantity and balance are set apart, 4 of 10 still open, so that a completion that cleared the
  // balance would be noticed.
  db.execute("update cbtes_items set cantidad = 10, cantidad_saldo = 4 where id_trans = ?", id);
  open("PEDIDOS");
  user.press("?COMPLETARPEDIDO");
  EXPECT_EQ(user.answer("Aceptar"), "Está seguro que quiere dar por Completado el Comprobante ?");
  EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
  EXPECT_EQ(state_of(id), Est_Cbte_Cumplido);
  EXPECT_EQ(db.rows("select cantidad, cantidad_saldo from cbtes_items where id_trans = ?", id),
            (Rows{{"10.0000", "4.0000"}}));
}

// The type changes on the way back from fulfilled and not on completion. An OFA is not listed in
// this browse, so the result is read from the database.
TEST_F(OrderBrowse, AFulfilledOrderIsPendingAgainWithItsNewType) {
  db.set_parameter("REEMP_CBTE_PEDI", "OFA");
  const int id = add_order(Est_Cbte_Pendiente);
  open("PEDIDOS");
  user.press("?COMPLETARPEDIDO");
  user.answer("Aceptar");
  user.answer();
  EXPECT_EQ(state_of(id), Est_Cbte_Cumplido);
  user.press("?VOLVERPENDIENTE");
  user.answer("&Si");
  EXPECT_EQ(state_of(id), Est_Cbte_Pendiente);
  EXPECT_EQ(db.sql.find<Cbtes>(id)->id_tipo_cbte, "OFA");
}

TEST_F(OrderBrowse, TheProFormaOfTheHighlightedOrderIsKeptAsAPdf) {
  add_order(Est_Cbte_Pendiente);
  const int id = add_order(Est_Cbte_Pendiente);
  open("PEDIDOS");
  user.click(orders, 1);
  user.press("?FACTPRO");
  ASSERT_EQ(user.screen.printed().size(), 1U);
  // The order number is padded to eight digits, so order 2 would end in
  // PED-0001-00000002-proforma.pdf.
  EXPECT_THAT(user.screen.printed()[0].path,
              HasSubstr(concat("PED-0001-", pad_left(concat(db.sql.find<Cbtes>(id)->comprobante_nro), 8, '0'),
                               "-proforma.pdf")));
}

TEST_F(OrderBrowse, ActionsHandTheHighlightedOrderOn) {
  add_order(Est_Cbte_Pendiente);
  const int id = add_order(Est_Cbte_Pendiente);
  open("PEDIDOS");
  user.click(orders, 1);
  // The calls are recorded in the order of these presses, which makes entries 2 and 3 below the
  // calls of ?VER_PROTOCOLO and ?VER. Both must ask to view the order, not to change it.
  for (const char* button : {"?COPIAR", "?IMP", "?VER_PROTOCOLO", "?VER"}) user.press(button);
  ASSERT_EQ(calls().size(), 4U);
  for (const Called& call : calls()) EXPECT_EQ(call.id_trans, id) << call.name;
  EXPECT_EQ(calls()[2].request, suite::ViewRecord);
  EXPECT_EQ(calls()[3].request, suite::ViewRecord);
}

}  // namespace
}  // namespace zelvor::testing
