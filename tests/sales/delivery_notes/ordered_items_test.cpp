/*
 * Checks the window that searches ordered lines by customer, supplier or voucher type, and the
 * voiding of the lines marked in it. Each test stores vouchers with the fixture's add, fills in
 * one tab through find_by, and compares the numbers listed or the quantities left afterwards. As
 * add numbers a voucher by its transaction id, found() can be compared with those ids.
 */
#include "notes_test.h"
#include "runtime/concat.h"

namespace zelvor::testing {
namespace {

constexpr const char* detail = "?DETALLE";

class OrderedItems : public NotesTest {
 protected:
  std::string found() { return join(user.column(detail, "Nro"), " "); }
  void find_by(std::string_view tab, std::string_view field, std::string_view value) {
    user.tab(tab);
    user.type(field, value);
    user.press("?GENERAR");
  }
};

TEST_F(OrderedItems, TheTabsFindOpenOrderLinesFromTheFirstDay) {
  const int old = add("PED", {.fecha_d = Date(2001, 1, 1)});
  // Neither this suspended order nor the next one, with nothing left open, may turn up in the
  // searches below.
  add("PED", {.id_estado_cbte = suite::Est_Cbte_Suspendido});
  const int delivered = add("PED", {}, 10, 0);
  const int note = add("REM");
  link(delivered, note, 10);
  // An order with no value in suc_destina must still be found.
  db.execute("update cbtes set suc_destina = null where id_trans = ?", old);
  db.execute("update productos set id_proveedor = 1 where id_producto = 'TOR-10'");
  open("CONSULTA:ITEMS:PEDIDOS");
  find_by("2) Por Cliente", "?LOC:ID_CLIENTE", "2");
  EXPECT_EQ(found(), std::to_string(old));
  find_by("5) Por Proveedor", "?LOC:ID_PROVEEDOR", "1");
  EXPECT_EQ(found(), std::to_string(old));
  find_by("3) Por Tipo Cbte", "?LOC:ID_TIPO_CBTE", "REM");
  EXPECT_EQ(found(), std::to_string(note));
}

TEST_F(OrderedItems, VoidingTakesWhatIsOpenOfMarkedOrderLinesOnly) {
  const int partly = add("PED", {}, 10, 4);
  const int whole = add("PED");
  const int note = add("REM");
  // Delivered in part, by a note of which nothing else is known.
  link(partly, note, 6);
  open("CONSULTA:ITEMS:PEDIDOS");
  find_by("2) Por Cliente", "?LOC:ID_CLIENTE", "2");
  user.click(detail, 0);
  // Each press marks the current row and moves on to the next, so two presses mark both lines.
  user.press("?BUTTON8");
  user.press("?BUTTON8");
  user.press("?BUTTON7");
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Anulacio realizada con exito");
  // Of 10 ordered 6 were delivered, so voiding the open 4 leaves 6 with 0 open. The other order
  // had all 10 open and no link, and its line is removed altogether.
  EXPECT_EQ(line_of(partly), "6/0");
  EXPECT_FALSE(db.sql.find<CbtesItems>(whole, 1));
  EXPECT_EQ(found(), "");

  find_by("3) Por Tipo Cbte", "?LOC:ID_TIPO_CBTE", "REM");
  user.click(detail, 0);
  user.press("?BUTTON8");
  user.press("?BUTTON7");
  user.answer("Si");
  user.answer();
  // The search also lists lines of delivery notes, but voiding passes over them, even when marked.
  EXPECT_EQ(line_of(note), "10/10");
}

// Only lines whose product would run short are kept: 10 of TOR-10 ordered with none in stock is -10; 5 of ADH-25
// ordered with 20 in stock leaves 15.
TEST_F(OrderedItems, OnlyProductsProjectedShortAreKept) {
  const int short_of = add("PED");
  const int covered = add("PED", {}, 5, 5);
  db.execute("update cbtes_items set id_producto = 'ADH-25' where id_trans = ?", covered);
  const int bought = store({.id_tipo_cbte = "NCA"}, {{"ADH-25", 20, 200}});
  db.execute("update cbtes_items set flag_qa = 'A' where id_trans = ?", bought);
  open("CONSULTA:ITEMS:PEDIDOS");
  find_by("2) Por Cliente", "?LOC:ID_CLIENTE", "2");
  // The ADH-25 line comes first although its order was stored later.
  EXPECT_EQ(found(), concat(covered, " ", short_of));
  user.check("?LOC:SOLO_CON_STOCK");
  user.press("?GENERAR");
  EXPECT_EQ(found(), std::to_string(short_of));
}

// A voided note gave the whole line back, but its link still names the line; so does the link from the quote that a
// line was drawn from. Neither line is removed from under its link.
TEST_F(OrderedItems, VoidingALineThatALinkNamesKeepsTheLine) {
  const int drawn_on = add("PED");
  const int note = add("REM", {.id_estado_cbte = suite::Est_Cbte_Anulado});
  link(drawn_on, note, 4);
  const int quote = add("PRE", {}, 10, 0);
  const int drawn_from = add("PED");
  link(quote, drawn_from, 10);
  open("CONSULTA:ITEMS:PEDIDOS");
  find_by("2) Por Cliente", "?LOC:ID_CLIENTE", "2");
  user.click(detail, 0);
  user.press("?BUTTON8");
  user.press("?BUTTON8");
  user.press("?BUTTON7");
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Anulacio realizada con exito");
  // All 10 were open, so nothing of the quantity remains, but the row stays at 0/0 for the link to
  // refer to.
  EXPECT_EQ(line_of(drawn_on), "0/0");
  // Stops the test if the line was deleted, since line_of would read it unchecked.
  ASSERT_TRUE(db.sql.find<CbtesItems>(drawn_from, 1));
  EXPECT_EQ(line_of(drawn_from), "0/0");
}

TEST_F(OrderedItems, AVoidThatFailsSaysSoAndChangesNothing) {
  const int first = add("PED");
  const int second = add("PED");
  open("CONSULTA:ITEMS:PEDIDOS");
  find_by("2) Por Cliente", "?LOC:ID_CLIENTE", "2");
  user.click(detail, 0);
  user.press("?BUTTON8");
  user.press("?BUTTON8");
  // Both orders are open in full and have no links, so voiding them means deleting their lines,
  // and that is the statement made to fail.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("delete from cbtes_items"); });
  user.press("?BUTTON7");
  user.answer("Si");
  EXPECT_THAT(user.answer(), HasSubstr("Error al actualizar cbtes_items"));
  db.fail_when({});
  // Both lines keep 10/10: the failure undoes the voiding as a whole.
  EXPECT_EQ(line_of(first) + " " + line_of(second), "10/10 10/10");
}

}  // namespace
}  // namespace zelvor::testing
