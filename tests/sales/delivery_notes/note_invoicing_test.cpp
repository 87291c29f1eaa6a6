/*
 * Stores delivery notes straight in the database, takes them through the invoicing windows as a
 * clerk would, and checks what becomes of their states, open quantities and tags. The usual path
 * is to open the list, tag rows, press ?FACTURAR, pick the invoice type and save or leave the
 * form. ?BUTTON9 adds a detour in which single lines and quantities are chosen first. Two tests
 * call set_invoiced_note_states directly, and one checks state_from_lines on lines built in
 * memory. In the strings that states() returns, 1 is pending, 2 fulfilled and 4 partly invoiced.
 */
#include "sales/delivery_notes/note_invoicing.h"
#include "notes_test.h"
#include "sales/voucher_rules/source_states.h"
#include "suite/data/parameters.h"
#include "suite/data/tags.h"

namespace zelvor::testing {
namespace {

class NoteInvoicing : public NotesTest {
 protected:
  static constexpr const char* clearing = "Desea limpiar los cbtes. seleccionados?";

  // Every note goes in as number 40 and is then renumbered to its own transaction id, so notes of
  // one test differ in number. The same update gives it its customer.
  int note(std::vector<Goods> goods, int id_cliente = 2) {
    const int id = store({.id_tipo_cbte = "REM", .comprobante_nro = 40, .id_moneda = "PES"}, goods);
    db.execute("update cbtes set id_cliente = ?, comprobante_nro = ? where id_trans = ?", id_cliente, id, id);
    return id;
  }
  // Tags the rows of those transactions.
  void tag(const std::vector<int>& ids) {
    // The list is read anew for each id, so the row clicked fits the list as it stands then. An id
    // that is not listed ends this helper with a fatal failure, but the calling test runs on with
    // fewer tags.
    for (const int id : ids) {
      const Texts listed = user.column(notes, "Trans");
      const auto row = std::ranges::find(listed, std::to_string(id));
      ASSERT_NE(row, listed.end()) << id;
      user.click(notes, static_cast<int>(row - listed.begin()));
      user.press("?TAGONE");
    }
  }
  // Leaves the invoice form without saving, and answers whether to clear the tags.
  // The invoice was made from the marked notes and is not stored: leaving it asks first.
  std::string cancel_invoice(std::string_view clear) {
    user.press("?CANCEL");
    EXPECT_EQ(user.answer("&No"), "¿Desea guardar los cambios antes de salir?");
    return user.answer(clear);
  }
};

TEST(SourceStates, FollowTheOpenQuantitiesOfTheLines) {
  const auto line = [](int cantidad, int saldo) { return CbtesItems{.cantidad = cantidad, .cantidad_saldo = saldo}; };
  using sales::SourceStateRule;
  // The open quantities decide: 0 and 0 give fulfilled, 0 and 2 give partial. A line still open in
  // full, 10 of 10, counts as partial by default, gives no state under skips_untouched, and gives
  // fulfilled under closes_lines, which disregards what is open.
  const struct {
    std::vector<CbtesItems> lines;
    SourceStateRule rule;
    std::optional<suite::VoucherState> state;
  } cases[] = {
      {{line(10, 0), line(5, 0)}, {}, suite::Est_Cbte_Cumplido},
      {{line(10, 0), line(5, 2)}, {}, suite::Est_Cbte_Parcial},
      {{line(10, 10)}, {}, suite::Est_Cbte_Parcial},
      {{line(10, 10)}, {.skips_untouched = true}, std::nullopt},
      {{line(10, 4)}, {.skips_untouched = true}, suite::Est_Cbte_Parcial},
      {{line(10, 10)}, {.closes_lines = true}, suite::Est_Cbte_Cumplido},
  };
  for (const auto& c : cases) EXPECT_EQ(sales::state_from_lines(c.lines, c.rule), c.state);
}

TEST_F(NoteInvoicing, TaggedNotesAreInvoicedAndTakeTheStateOfTheirLines) {
  const int whole = note({{"TOR-10", 2, 100}});
  const int partly = note({{"TOR-10", 3, 100}, {"ADH-25", 1, 200}});
  const int other = note({{"TOR-10", 1, 100}});
  open("REMITOS:FACTURAR");
  tag({whole, partly});
  user.press("?FACTURAR");
  user.pick("FAA");
  // Rows count from zero, so row 2 is the ADH-25 line of the second note. Invoicing 0,5 of its 1
  // leaves 0.5000 open, which makes that note partial although its TOR-10 line is used up.
  user.edit_cell("?ITEMS", 2, "Cantidad", "0,5");
  save();

  EXPECT_EQ(states({whole, partly, other}), "2 4 1");
  EXPECT_EQ(open_of(partly), "0.0000 0.5000");
  // The fulfilled note has left the list, while the partly invoiced one stays on offer for the
  // rest.
  EXPECT_EQ(join(user.column(notes, "Trans"), " "), std::to_string(partly) + " " + std::to_string(other));
  EXPECT_TRUE(suite::tagged_vouchers(context()).empty());
}

// A quantity of more places than the lists' own, as a contract plan's last instalment leaves, shows as it is stored
// in the note's lines and in the invoice made from it.
TEST_F(NoteInvoicing, AQuantityOfMorePlacesShowsAsStoredUpToTheInvoice) {
  const int last = note({{"TOR-10", 2, 100}});
  db.execute("update cbtes_items set cantidad = 3.334, cantidad_saldo = 3.334 where id_trans = ?", last);
  open("REMITOS:FACTURAR");
  tag({last});
  EXPECT_EQ(user.column("?LIST", "Cantidad"), (Texts{"3,334"}));
  EXPECT_EQ(user.column("?LIST", "Pendiente"), (Texts{"3,334"}));
  user.press("?FACTURAR");
  user.pick("FAA");
  EXPECT_EQ(user.column("?ITEMS", "Cantidad"), (Texts{"3,334"}));
  save();
  // The invoice must draw the full 3.334. Had the form cut it to 3.33 on the way, 0.0040 would
  // stay open here.
  EXPECT_EQ(open_of(last), "0.0000");
}

// A note whose lines cannot be read keeps the state it had, and the clerk is told.
TEST_F(NoteInvoicing, ANoteWhoseLinesCannotBeReadKeepsItsState) {
  const int whole = note({{"TOR-10", 2, 100}});
  open("REMITOS:FACTURAR");
  tag({whole});
  user.press("?FACTURAR");
  user.pick("FAA");
  const int invoice = save();
  EXPECT_EQ(states({whole}), "2");

  // Back to pending first: from state 2, a note left alone would look the same as one that was set
  // again.
  db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Pendiente, whole);
  // Fails just the reads of cbtes_items, so updates still go through and an unchanged state can't
  // be put down to a refused write.
  db.fail_when([](std::string_view statement) {
    return lower(statement).starts_with("select") && lower(statement).find("from cbtes_items") != std::string::npos;
  });
  start([&](suite::Context& context) { sales::set_invoiced_note_states(context, {whole}, invoice); });
  EXPECT_THAT(user.answer(), HasSubstr("Error al actualizar cbtes."));
  db.fail_when({});
  EXPECT_EQ(states({whole}), "1");
}

TEST_F(NoteInvoicing, ACancelledInvoiceChangesNoNoteAndMayKeepTheTags) {
  const int first = note({{"TOR-10", 2, 100}});
  const int second = note({{"TOR-10", 3, 100}});
  open("REMITOS:FACTURAR");
  // Nothing is tagged yet, so no invoice form opens and the list stays ready for tagging.
  user.press("?FACTURAR");
  EXPECT_EQ(user.answer(), "Debe marcar algún remito.");
  tag({first, second});
  user.press("?FACTURAR");
  user.pick("FAA");
  EXPECT_EQ(cancel_invoice("&No"), "Desea limpiar los cbtes. seleccionados?");
  EXPECT_EQ(suite::tagged_vouchers(context()).size(), 2);
  EXPECT_EQ(states({first, second}), "1 1");

  // The tags kept by the "&No" above are enough to invoice again without marking the notes a
  // second time.
  user.press("?FACTURAR");
  user.pick("FAA");
  cancel_invoice("&Si");
  EXPECT_TRUE(suite::tagged_vouchers(context()).empty());
  EXPECT_EQ(states({first, second}), "1 1");
}

TEST_F(NoteInvoicing, ChosenLinesOfTwoNotesAreInvoicedAndOnlyTheNotesDrawnOnChange) {
  const int first = note({{"TOR-10", 10, 100}, {"ADH-25", 2, 200}});
  const int second = note({{"TOR-10", *Decimal::parse("0.25"), 100}});
  const int untouched = note({{"ADH-25", 4, 200}});
  const int of_other_customer = note({{"TOR-10", 1, 100}}, 3);
  open("REMITOS:FACTURAR");
  tag({first, second, untouched, of_other_customer});
  user.press("?BUTTON9");
  // Of the four tagged notes the lines offered are two, one and one, which makes 4. The fifth line
  // belongs to customer 3, and one invoice has one customer.
  EXPECT_EQ(user.title(), "Selección de Items a Facturar");
  // The other customer's note offers nothing.
  EXPECT_EQ(user.column("?DETALLE", "Nro").size(), 4U);

  // Row 2 is the second note's line, of which 0,125 of 0.25 is taken; row 1 is the first note's
  // TOR-10 line, of which 4 of 10 is. Choosing them against the list's order shows that each
  // quantity stays with its own line.
  user.click("?DETALLE", 2);
  user.press("?BUTTON3");
  user.type("?GLO:CANTIDAD", "0,125");
  user.press("?OK");
  user.click("?DETALLE", 1);
  user.press("?BUTTON3");
  user.type("?GLO:CANTIDAD", "4");
  user.press("?OK");
  user.press("?FACTURAR");
  user.pick("FAA");
  const int invoice = save();

  // The links name the source line and the quantity drawn from it. Neither the ADH-25 line of the
  // first note nor the untouched note may have a row here.
  EXPECT_EQ(
      db.rows("select id_trans, item, cantidad from cbtes_aplica where id_trans_d = ? order by id_trans", invoice),
      (Rows{{std::to_string(first), "1", "4.0000"}, {std::to_string(second), "1", "0.1250"}}));
  EXPECT_EQ(states({first, second, untouched, of_other_customer}), "4 4 1 1");
  EXPECT_FALSE(user.has_window());
}

TEST_F(NoteInvoicing, ChosenLinesWhoseInvoiceIsCancelledChangeNoNote) {
  const int first = note({{"TOR-10", 10, 100}});
  const int second = note({{"TOR-10", 3, 100}});
  open("REMITOS:FACTURAR");
  tag({first, second});
  user.press("?BUTTON9");
  user.press("?FACTURAR");
  EXPECT_EQ(user.answer(), "Debe marcar algún Items.");
  // ?BUTTON4 chooses all listed lines at what they have open, whereas ?BUTTON3 takes the current
  // row and asks for a quantity.
  user.press("?BUTTON4");
  user.press("?FACTURAR");
  user.pick("FAA");
  abandon();
  EXPECT_EQ(states({first, second}), "1 1");
  EXPECT_EQ(open_of(first), "10.0000");
}

TEST_F(NoteInvoicing, TheSelectionCanHideLinesTakenUpLaterAndPreviewsOneLineForEachProductAndPrice) {
  const int first = note({{"TOR-10", 2, 100}, {"TOR-10", 3, 100}, {"ADH-25", 1, 200}});
  db.execute("update cbtes_items set analisis = 'A1' where id_trans = ? and id_producto = 'ADH-25'", first);
  // Dated tomorrow so that it counts as later than the note. With the same analisis and product as
  // the note's ADH-25 line, it is what makes the check box hide that line.
  const int later = add("FAA", {.fecha_d = today() + 1});
  db.execute("update cbtes_items set analisis = 'A1', id_producto = 'ADH-25' where id_trans = ?", later);
  open("REMITOS:FACTURAR");
  tag({first});
  user.press("?BUTTON9");
  EXPECT_EQ(user.column("?DETALLE", "Producto").size(), 3U);
  user.press("?BUTTON4");
  user.press("?VISTA_PREVIA");
  // The two TOR-10 lines share the price 100 and merge into 2 + 3 = 5; ADH-25 keeps its 1.
  EXPECT_EQ(user.column("?DETALLE", "Cantidad"), (Texts{"1", "5"}));
  user.press("?CANCEL");
  user.check("?LOC:VALIDARMOVANALISIS");
  user.press("?CANCEL");

  // The tick outlasts the window: the selection opened again leaves out the ADH-25 line.
  user.press("?BUTTON9");
  EXPECT_EQ(user.column("?DETALLE", "Producto"), (Texts{"TOR-10", "TOR-10"}));
}

TEST_F(NoteInvoicing, OneCustomersWindowListsOnlyItsNotes) {
  const int own = note({{"TOR-10", 2, 100}});
  note({{"TOR-10", 2, 100}}, 3);
  open("REMITO:FACTURAR:CLIENTE", {2});
  EXPECT_EQ(join(user.column(notes, "Trans"), " "), std::to_string(own));
  tag({own});
  user.press("?FACTURAR");
  user.pick("FAA");
  save();
  EXPECT_EQ(state_of(own), suite::Est_Cbte_Cumplido);
  // The one note listed is fulfilled and gone, so there is no row left to view.
  EXPECT_FALSE(user.is_enabled("?VER"));
}

TEST_F(NoteInvoicing, ANoteChangesStateButIsNotVoidedThatWay) {
  const int id = note({{"TOR-10", 2, 100}});
  open("REMITOS:FACTURAR");
  // Nothing is tagged or clicked here: the change works on the row the list opens on.
  user.press("?CAMBIARESTADO");
  user.pick("Anulado");
  EXPECT_EQ(user.answer(), "Un comprobante se anula con su botón Anular.");
  EXPECT_EQ(state_of(id), suite::Est_Cbte_Pendiente);
  user.press("?CAMBIARESTADO");
  user.pick("Cumplido");
  EXPECT_EQ(state_of(id), suite::Est_Cbte_Cumplido);
  EXPECT_EQ(join(user.column(notes, "Trans"), " "), "");
}

TEST_F(NoteInvoicing, TheHealthInsurersNotesAreClosedWhateverWasInvoiced) {
  db.set_parameter("Id_Cliente_Pami", 3);
  const int insurer = note({{"TOR-10", 2, 100}}, 3);
  start([&](suite::Context& context) {
    suite::tagged_vouchers(context).tag(insurer);
    // No invoice was made, and 0 is passed for its id. By its lines the note would still have 2
    // open, yet it is closed and its open quantity goes to zero.
    sales::set_invoiced_note_states(context, {insurer}, 0);
  });
  EXPECT_EQ(state_of(insurer), suite::Est_Cbte_Cumplido);
  EXPECT_EQ(open_of(insurer), "0.0000");
}

// A line chosen for more than it has open is invoiced at its own taxed price for the quantity typed; the invoice
// names the note as the customer's order.
TEST_F(NoteInvoicing, AChosenLineIsInvoicedForTheQuantityTypedAtItsTaxedPrice) {
  const int id = note({{"TOR-10", 5, 100}});
  db.execute("update cbtes_items set bonif = 10, precio_grav = 90 where id_trans = ?", id);
  open("REMITOS:FACTURAR");
  tag({id});
  user.press("?BUTTON9");
  user.press("?BUTTON3");
  user.type("?GLO:CANTIDAD", "6");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Atención: esta facturando una cantidad mayor a la del Pedido");
  user.press("?FACTURAR");
  user.pick("FAA");
  const int invoice = save();
  // The discount of 10 brings the price from 100 to 90, so 6 x 90 = 540.00; 21 % of that is
  // 113.40, and together they make 653.40.
  EXPECT_EQ(db.rows("select cantidad, precio_grav, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ?",
                    invoice),
            (Rows{{"6.0000", "90.00000", "540.00", "113.40", "653.40"}}));
  EXPECT_EQ(header(invoice, "cbte_nro_externo"), Texts{std::to_string(id)});
  EXPECT_EQ(state_of(id), suite::Est_Cbte_Cumplido);
}

// Where lines may not exceed their source, a quantity typed beyond what the line has open is told of where it is
// typed and goes back to what is open, so the invoice's save has nothing to refuse; where they may, it stands.
TEST_F(NoteInvoicing, AChosenQuantityBeyondWhatIsOpenGoesBackToItWhereLinesMayNotExceedTheirSource) {
  for (const auto& [may_exceed, invoiced] : {std::pair{0, "5.0000"}, std::pair{1, "7.0000"}}) {
    SCOPED_TRACE(may_exceed);
    db.set_parameter("Super_Cant_Pedi", may_exceed);
    // Both rounds share one application, so the changed parameter has to be loaded again before
    // the windows go by it.
    suite::reload_parameters(application());
    const int id = note({{"TOR-10", 5, 100}});
    open("REMITOS:FACTURAR");
    tag({id});
    user.press("?BUTTON9");
    user.press("?BUTTON3");
    user.type("?GLO:CANTIDAD", "7");
    user.press("?OK");
    EXPECT_EQ(user.answer(), "Atención: esta facturando una cantidad mayor a la del Pedido");
    user.press("?FACTURAR");
    user.pick("FAA");
    const int invoice = save();
    EXPECT_EQ(db.rows("select cantidad from cbtes_items where id_trans = ?", invoice), (Rows{{invoiced}}));
    // Zero in both rounds: invoicing 7 of 5 doesn't take the open quantity below zero.
    EXPECT_EQ(open_of(id), "0.0000");
  }
}

}  // namespace
}  // namespace zelvor::testing
