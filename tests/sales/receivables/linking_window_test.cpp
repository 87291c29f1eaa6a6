/*
 * Drives the window opened by "CBTES:APLICAR" through a simulated user, then reads back what it
 * saved. Each linking test inserts or creates its vouchers, picks an origin order, moves rows from
 * the offered list "?QP:PROV_CTACTE" to the applied list "?APLICADOS", and saves with "?OK". The
 * checks then go to cbtes_aplica for the links and to the vouchers for their remark and state. In
 * the remarks and states compared here, 1 is pending, 2 fulfilled and 3 void.
 */
#include "application_test.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

class LinkingWindow : public ApplicationTest {
 protected:
  int voucher(std::string_view type, int number, int state = suite::Est_Cbte_Pendiente, int id_cliente = 2) {
    // Both inserts share this id, so it is worked out first; the transacciones row is written
    // before the voucher that carries its id_trans.
    const int id = last_id() + 1;
    db.execute("insert into transacciones (id_trans) values (?)", id);
    // The date follows the last digit of the number: 7 is dated three days ago, 10 ten days ago
    // and 11 nine. Notes 10 to 19 are therefore dated in number order, and no number from 0 up
    // gives a future date.
    db.execute(
        "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_cliente,"
        " destinatario, fecha, observacion) values (?, ?, 1, ?, ?, ?, 'Ferretería del Sur', ?, 'Nota')",
        id, type, number, state, id_cliente, today() - 10 + number % 10);
    return id;
  }

  // Takes the id returned by voucher(), not the voucher number that the window shows. It stops
  // with the candidates listed and nothing moved, so the caller still has to apply rows and press
  // "?OK".
  void open_order(int order, std::string_view destination = "Remitos") {
    open("CBTES:APLICAR");
    user.choose("?LOC:TIPO_CBTE_ORI", "Pedidos");
    user.choose("?LOC:TIPO_CBTE_DEST", destination);
    user.press("?ELEGIRCBTE");
    user.pick(std::to_string(order));
  }

  // Sorted by destination id, so the expected rows don't depend on the order in which the user
  // moved them.
  Rows links_of(int origin) {
    return db.rows("select id_trans_d, item, item_d from cbtes_aplica where id_trans = ? order by id_trans_d", origin);
  }

  std::string note_and_state(int id) {
    const Texts row = db.rows("select observacion, id_estado_cbte from cbtes where id_trans = ?", id).at(0);
    return row[0] + " | " + row[1];
  }
};

TEST_F(LinkingWindow, AnOrderIsLinkedToItsNotesWhichItMarksFulfilled) {
  const int order = voucher("PED", 7);
  const int first = voucher("REM", 10);
  const int second = voucher("REM", 11);
  // Notes 12 and 13 must stay out of the list, one for being void and the other for belonging to
  // customer 3; that leaves two rows of four.
  voucher("REM", 12, suite::Est_Cbte_Anulado);
  voucher("REM", 13, suite::Est_Cbte_Pendiente, 3);
  open_order(order);
  EXPECT_EQ(user.rows("?QP:PROV_CTACTE").size(), 2);
  user.double_click("?QP:PROV_CTACTE", 0);
  // Index 0 again, because the first row has left the list and the second has taken its place.
  user.double_click("?QP:PROV_CTACTE", 0);
  user.press("?OK");

  EXPECT_EQ(links_of(order), (Rows{{std::to_string(first), "0", "0"}, {std::to_string(second), "0", "0"}}));
  EXPECT_EQ(note_and_state(first), "Nota Cbte: 7 | 2");
  EXPECT_EQ(note_and_state(second), "Nota Cbte: 7 | 2");
  // Each note names the order by its number and passes to state 2, while the order collects the
  // numbers of its notes and stays at 1.
  EXPECT_EQ(note_and_state(order), "Nota Cbtes.: /10/11 | 1");

  // Again: one link, and the note names only what this save linked.
  open_order(order);
  // Note 10 is already fulfilled and linked, yet it is offered again because the pending-only box
  // isn't checked.
  user.select_row("?QP:PROV_CTACTE", "REM R 0001-00000010");
  user.press("?APLICAR");
  user.press("?OK");
  EXPECT_EQ(links_of(order).size(), 2);
  EXPECT_EQ(note_and_state(order), "Nota Cbtes.: /10/11 Cbtes.: /10 | 1");
  EXPECT_EQ(note_and_state(first), "Nota Cbte: 7 Cbte: 7 | 2");
}

TEST_F(LinkingWindow, OnlyPendingOnesWhenAskedAndNothingChangesOnACancelledPick) {
  const int order = voucher("PED", 7);
  voucher("REM", 10, suite::Est_Cbte_Cumplido);
  voucher("REM", 11);
  open("CBTES:APLICAR");
  // With this box checked, note 10 in state 2 drops out and only note 11 is offered.
  user.check("?LOC:CRITERIO");
  user.choose("?LOC:TIPO_CBTE_ORI", "Pedidos");
  user.choose("?LOC:TIPO_CBTE_DEST", "Remitos");
  user.press("?ELEGIRCBTE");
  user.pick(std::to_string(order));
  EXPECT_EQ(user.column("?QP:PROV_CTACTE", "Descripción"), (Texts{"REM R 0001-00000011"}));
  // Closing the picker without a choice must keep the order and the list of the earlier pick.
  user.press("?ELEGIRCBTE");
  user.close();
  EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), "7");
  EXPECT_EQ(user.rows("?QP:PROV_CTACTE").size(), 1);
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Debe aplicar algún Comprobante.");
}

TEST_F(LinkingWindow, PickingAgainAfterMovingARowStartsOverAndEnterOnAnEmptiedListSavesNothing) {
  const int order = voucher("PED", 7);
  const int other = voucher("PED", 8);
  voucher("REM", 10);
  voucher("REM", 11);
  open_order(order);
  user.double_click("?QP:PROV_CTACTE", 0);
  user.press("?ELEGIRCBTE");
  // Escape cancels the pick, so the row already moved stays on the applied side.
  user.key(ui::keys::escape);
  EXPECT_EQ(user.column("?APLICADOS", "Descripción"), (Texts{"REM R 0001-00000010"}));
  EXPECT_EQ(user.column("?QP:PROV_CTACTE", "Descripción"), (Texts{"REM R 0001-00000011"}));

  user.press("?ELEGIRCBTE");
  // A completed pick rebuilds both lists: the two notes are offered again and the one moved for
  // the first order is no longer applied.
  user.pick(std::to_string(other));
  EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), "8");
  EXPECT_EQ(user.rows("?QP:PROV_CTACTE").size(), 2);
  EXPECT_EQ(user.rows("?APLICADOS").size(), 0);

  // One Enter more than there are rows.
  user.focus("?QP:PROV_CTACTE");
  // Two Enters empty the list; the third finds no row and must neither save nor close the window.
  for (int pressed = 0; pressed < 3; ++pressed) user.key(ui::keys::enter);
  ASSERT_TRUE(user.has_window());
  EXPECT_EQ(user.rows("?APLICADOS").size(), 2);
  EXPECT_EQ(links_of(other), Rows{});
  user.press("?OK");
  EXPECT_EQ(links_of(other).size(), 2);
  EXPECT_EQ(links_of(order), Rows{});
}

TEST_F(LinkingWindow, AFailedUpdateOfADestinationUndoesTheLinks) {
  const int order = voucher("PED", 7);
  const int note = voucher("REM", 10);
  open_order(order);
  user.double_click("?QP:PROV_CTACTE", 0);
  // Set once the window is filled, so the failure strikes during the save. The statement is
  // lowercased first, so the match doesn't depend on its case.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("update cbtes set observacion"); });
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Ocurrio un error al guardar"));
  EXPECT_EQ(links_of(order), Rows{});
  // Remark and state are as inserted and no link is left: the save is kept whole or not at all.
  EXPECT_EQ(note_and_state(note), "Nota | 1");
  EXPECT_TRUE(user.has_window());
}

// A note voided by another workstation after it was listed is linked, but not brought back as fulfilled.
TEST_F(LinkingWindow, ANoteVoidedMeanwhileStaysVoid) {
  const int order = voucher("PED", 7);
  const int note = voucher("REM", 10);
  open_order(order);
  user.double_click("?QP:PROV_CTACTE", 0);
  // The window still holds the state it listed, so the save has to respect the one now in the
  // table.
  db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Anulado, note);
  user.press("?OK");
  EXPECT_EQ(links_of(order), (Rows{{std::to_string(note), "0", "0"}}));
  EXPECT_EQ(note_and_state(note), "Nota Cbte: 7 | 3");
}

TEST_F(LinkingWindow, AnInvoiceOpenOnTheAccountKeepsItsState) {
  const int order = voucher("PED", 7);
  const int invoice = add_invoice({100});
  open_order(order, "Facturas");
  user.double_click("?QP:PROV_CTACTE", 0);
  user.press("?OK");
  EXPECT_EQ(links_of(order), (Rows{{std::to_string(invoice), "0", "0"}}));
  // A linked delivery note would pass to state 2; the invoice still owes its 100.00 and so stays
  // at 1.
  EXPECT_EQ(balances(invoice).front(), (Texts{"100.00", "1"}));
}

TEST_F(LinkingWindow, ThePurchaseSideListsNothingHereAndSaysSo) {
  open("CBTES:APLICAR");
  user.choose("?LOC:TIPO_CBTE_ORI", "Ord.Compra");
  user.press("?ELEGIRCBTE");
  EXPECT_THAT(user.answer(), HasSubstr("compras no se llevan en este módulo"));
}

}  // namespace
}  // namespace zelvor::testing
