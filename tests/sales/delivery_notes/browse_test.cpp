/*
 * Drives the REMITOS window as a user would, then checks what the window lists and what the
 * database holds. A test seeds vouchers with add(), which numbers them from 1 in the order they
 * are added, so the literal ids in the expectations depend on that order. Where one voucher draws
 * on another, link() names the origin, then the taker, then the quantity. line_of() gives a line
 * as quantity/balance, and most state changes are judged by it together with state_of().
 * Parameters are set before the window opens, or are followed by restart() and a fresh open().
 */
#include "notes_test.h"

namespace zelvor::testing {
namespace {

using NoteBrowse = NotesTest;

// Four vouchers, two reasons to be left out: 3 is a DEV, whose type was moved to branch 2 while
// the session is on branch 1, and 4 is an order, not a note. That leaves "1 2".
TEST_F(NoteBrowse, ListsOnlyNotesOfTheUnitAndBranchAndTheEstimatedDateFilterKeepsThem) {
  db.execute("update cbtes_tipos set id_sucursal = 2 where id_tipo_cbte = 'DEV'");
  application().glo.id_unid_negocio.set("MAY");
  application().glo.id_sucursal.set(1);
  add("REM", {.fecha_estimada_d = Date(2024, 3, 15)});
  add("REM", {.fecha_estimada_d = Date(2024, 3, 16)});
  add("DEV", {.fecha_estimada_d = Date(2024, 3, 20)});
  add("PED");
  open("REMITOS");
  EXPECT_EQ(listed(), "1 2");

  // The filter keeps notes estimated after the day typed, not on it: with 15/03 note 1, due that
  // same day, goes and note 2, due on the 16th, stays. Emptying the field brings both back.
  user.type("?LOC:FECHA_ESTIMADA", "15/03/2024");
  user.press("?FILTRAR");
  EXPECT_EQ(listed(), "2");
  user.type("?LOC:FECHA_ESTIMADA", "");
  user.press("?FILTRAR");
  EXPECT_EQ(listed(), "1 2");
}

TEST_F(NoteBrowse, EachTabFindsANote) {
  add("REM", {.fecha_d = today() - 9});
  add("DEV", findable_voucher(70));
  // This invoice is for the customer that the tabs below pick, so a tab that forgot to filter by
  // note type would list 3 as well.
  add("FAA", {.id_cliente = 3});
  open("REMITOS");
  EXPECT_EQ(listed(), "1 2");

  // Some tabs only locate and others filter. Number and transaction leave the list whole, "1 2",
  // and move the selection; the rest cut it down to note 2.
  const struct {
    const char* tab;
    const char* control;
    Texts input;
    const char* listed;
  } cases[] = {
      {"2) Por Número", "?CBT:COMPROBANTE_NRO", {"70"}, "1 2"},
      {"3) Por Cliente", "?CLIENTES:ELEGIR", {"Corralón Norte"}, "2"},
      {"4) Por Estado", "?BUTTON9", {"Parcial"}, "2"},
      {"5) Por Transacción", "?CBT:ID_TRANS", {"2"}, "1 2"},
      {"6) Por DP. 1", "?CBT:NOTA_PART1", {"pilar"}, "2"},
      {"7) Por DP. 2", "?CBT:NOTA_PART2", {"JUAN"}, "2"},
      {"8) Por Tipo / Nro.", "?ELEGIRTIPO", {"DEV"}, "2"},
      {"A) Por Sucursal Cliente", "?BUTTON19", {"Corralón Norte", "Depósito"}, "2"},
      {"B) Por Centro Costos", "?BUTTON22", {"ADM"}, "2"},
      {"C) Por Cliente Referencia Cbte", "?ELEGIR:CLIREF", {"Marta Giménez"}, "2"},
      {"D) Por Nro.Cbte.Externo", "?CBT:CBTE_NRO_EXTERNO", {"OC-8"}, "2"},
  };
  for (const auto& c : cases) {
    user.tab(c.tab);
    // An entry field takes its one text directly. A button opens pick lists instead, answered in
    // the order of the input: the customer's branch needs two picks, first the customer and then
    // its Depósito.
    if (user.control(c.control).kind == ui::Kind::entry) {
      user.type(c.control, c.input[0]);
    } else {
      user.press(c.control);
      for (const std::string& row : c.input) user.pick(row);
    }
    EXPECT_EQ(listed(), c.listed) << c.tab;
    // On the locating tabs the list is the same before and after, so the selected row is the only
    // proof that the search found note 2.
    EXPECT_EQ(user.selected(notes, "Transacción"), "2") << c.tab;
  }
  // Both tabs by type list the type picked last.
  user.tab("9) Por Tipo / Fecha");
  EXPECT_EQ(listed(), "2");
  user.press("?CLOSE");

  // The window comes back on the tab it was closed on, not on its first one.
  open("REMITOS");
  EXPECT_THAT(user.shown("?CurrentTab"), HasSubstr("Por Tipo / Fecha"));
}

// A tab by reference customer walks the notes' own types: one customer's invoices between its notes, ten to a note, add
// nothing to what it reads against another customer's as many notes alone.
TEST_F(NoteBrowse, TheTabByReferenceCustomerReadsAsManyRowsWhateverTheCustomersOtherVouchers) {
  // Returns the rows read from just before the tab is chosen until the list has been taken, with
  // the list itself. Opening the window stays outside the count, and listed() comes before the
  // second reading so that filling the list is inside it.
  const auto rows_read = [&](const char* customer) {
    open("REMITOS");
    const std::int64_t before = db.rows_read_by_all();
    user.tab("C) Por Cliente Referencia Cbte");
    user.press("?ELEGIR:CLIREF");
    user.pick(customer);
    const std::string shown = listed();
    const std::int64_t read = db.rows_read_by_all() - before;
    user.close();
    return std::pair{read, shown};
  };
  std::vector<std::string> among, alone;
  // Each round adds twelve vouchers: one note for customer 4, ten invoices for the same customer
  // and one note for customer 3. Both customers end with 30 notes, but 300 invoices lie between
  // those of customer 4.
  for (int i = 0; i < 30; ++i) {
    among.push_back(std::to_string(add("REM", {.id_cliente_ref = 4})));
    for (int j = 0; j < 10; ++j) add("FAA", {.id_cliente_ref = 4});
    alone.push_back(std::to_string(add("REM", {.id_cliente_ref = 3})));
  }
  // A first run whose result is dropped, so that whatever is read only the first time does not
  // weigh on the customer measured first.
  rows_read("Marta Giménez");
  const auto [read_among, shown_among] = rows_read("Marta Giménez");
  const auto [read_alone, shown_alone] = rows_read("Corralón Norte");
  // Counters stuck at zero would satisfy the comparison below, since 0 <= 0 + 5.
  EXPECT_GT(read_alone, 2) << "The counters do not count";
  // The margin of five rows allows for small differences but not for even one note's ten invoices.
  EXPECT_LE(read_among, read_alone + 5) << read_alone;
  const std::vector<std::string> listed_among = split(shown_among, ' ');
  ASSERT_FALSE(listed_among.empty());
  ASSERT_LE(listed_among.size(), among.size());
  // The window may fetch only the first part of the 30 notes, so the list is compared with as many
  // ids from the start. The two assertions above keep that from passing on an empty list and from
  // running past the end.
  EXPECT_EQ(listed_among, std::vector(among.begin(), among.begin() + std::ssize(listed_among)));
  // The length comes from the other customer's list on purpose: the read counts can only be
  // compared if both lists are equally long.
  EXPECT_EQ(split(shown_alone, ' '), std::vector(alone.begin(), alone.begin() + std::ssize(listed_among)));
}

TEST_F(NoteBrowse, AChangeIsRefusedByStateOrParameter) {
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Cumplido});
  add("REM");
  open("REMITOS");
  user.click(notes, 0);
  user.press("?CAMBIAR");
  EXPECT_EQ(user.answer(), "Solo pueden actualizarse los Remitos Pendientes");

  user.click(notes, 1);
  user.press("?CAMBIAR");
  EXPECT_EQ(user.window().title, "Remito");
  user.press("?CANCEL");

  // The same pending note that could be changed a moment ago is now refused, so the parameter
  // alone makes the difference.
  db.set_parameter("Cambiar_Remitos", 0);
  restart();
  open("REMITOS");
  user.click(notes, 1);
  user.press("?CAMBIAR");
  EXPECT_EQ(user.answer(), "No está permitida la actualización de Remitos Pendientes");
}

TEST_F(NoteBrowse, AnEmptyListAsksForANote) {
  open("REMITOS");
  // With no row to act on, the view button is disabled, while the three below can still be pressed
  // and answer with a message.
  EXPECT_FALSE(user.is_enabled("?VER"));
  for (const char* button : {"?ANULAR", "?COMPLETAR", "?REINGRESAR"}) {
    user.press(button);
    EXPECT_EQ(user.answer(), "Debe marcar un Comprobante") << button;
  }
}

TEST_F(NoteBrowse, AVoidGivesTheOrderBackOnceAndOnlyWithTheKey) {
  db.set_parameter("Autoriza_Anular", 0);
  db.set_parameter("K_val_anula", "llave");
  // The order is for 10 with 6 still to deliver, because the note took 4. Voiding the note must
  // bring the order back to 6 + 4 = 10.
  add("PED", {.id_estado_cbte = suite::Est_Cbte_Parcial}, 10, 6);
  add("REM", {}, 4, 4);
  link(1, 2, 4);
  open("REMITOS");
  user.click(notes, 0);
  user.press("?ANULAR");
  // A wrong key stops the void before anything is written: the order keeps 10/6.
  user.scan("otra");
  user.answer();
  EXPECT_EQ(line_of(1), "10/6");

  // The second round asks for the key and the confirmation again and only then finds the note
  // voided. The order must stay at 10/10 and not receive the 4 twice.
  for (const char* outcome : {"Anulación Satisfactoria.", "El comprobante ya está anulado."}) {
    user.press("?ANULAR");
    user.scan("llave");
    EXPECT_THAT(user.answer("Aceptar"), HasSubstr("quiere anular"));
    EXPECT_EQ(user.answer(), outcome);
    EXPECT_EQ(line_of(1), "10/10");
  }
  // With its whole balance back, the order also returns from partial to pending.
  EXPECT_EQ(state_of(1), suite::Est_Cbte_Pendiente);
  EXPECT_EQ(state_of(2), suite::Est_Cbte_Anulado);
  EXPECT_EQ(user.control(notes).list->rows[0][0].colour, (ui::Colour{255, 0, 0}));
  EXPECT_EQ(user.focused(), notes);
}

// Voiding it would give its order the goods back while an invoice still charges for them.
TEST_F(NoteBrowse, ANoteThatALiveInvoiceDrawsOnIsNotVoided) {
  add("REM", {}, 4, 0);
  add("FAA", {.id_estado_cbte = suite::Est_Cbte_Pendiente}, 4, 4);
  link(1, 2, 4);
  open("REMITOS");
  user.click(notes, 0);
  user.press("?ANULAR");
  EXPECT_THAT(user.answer("Aceptar"), HasSubstr("quiere anular"));
  // The refusal comes after the confirmation, so the question has to be answered first.
  EXPECT_EQ(user.answer(), "El remito ya fue facturado: anule antes esas facturas.");
  EXPECT_EQ(state_of(1), suite::Est_Cbte_Pendiente);
}

TEST_F(NoteBrowse, CompletingDropsWhatIsNotInvoicedOnceAndStampsTheDelivery) {
  db.set_parameter("Anul_Item_No_Fact", 1);
  db.set_parameter("Rem_Compl_Fecha_Ent", 1);
  // The clock is fixed so that the delivery stamp can be compared to the second; the last line of
  // the test releases it.
  set_clock(Timestamp{Date(2026, 3, 2), Time(10, 30)});
  add("REM", {}, 10, 4);
  add("FAA", {.id_estado_cbte = suite::Est_Cbte_Pendiente}, 6, 6);
  link(1, 2, 6);
  open("REMITOS");
  user.click(notes, 0);
  // Of 10 delivered, 6 are invoiced and 4 are not. Completing drops those 4 from the quantity as
  // well as from the balance, giving 6/0. A second round finds no balance left and must not lower
  // the line again.
  for (int round = 0; round < 2; ++round) {
    user.press("?COMPLETAR");
    EXPECT_THAT(user.answer("Aceptar"), HasSubstr("dar por Completado"));
    EXPECT_THAT(user.answer("&Si"), HasSubstr("items no facturados"));
    EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
    EXPECT_EQ(line_of(1), "6/0");
  }
  EXPECT_EQ(state_of(1), suite::Est_Cbte_Cumplido);
  EXPECT_EQ(header(1, "fecha_estimada"), (Texts{"2026-03-02 10:30:00"}));
  set_clock(std::nullopt);
}

TEST_F(NoteBrowse, AVoidedNoteIsNeitherCompletedNorReentered) {
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Anulado}, 10, 10);
  // The parameter decides which state a reentered note goes to, so the refusal is tried under both
  // values.
  for (const int documentation : {0, 1}) {
    db.set_parameter("Rem_Pend_Docu", documentation);
    restart();
    open("REMITOS");
    for (const char* button : {"?COMPLETAR", "?REINGRESAR"}) {
      user.press(button);
      user.answer("Aceptar");
      // The confirmation is still asked, but no success message follows it.
      EXPECT_FALSE(user.has_message()) << button;
    }
  }
  EXPECT_EQ(state_of(1), suite::Est_Cbte_Anulado);
}

TEST_F(NoteBrowse, ReenteringOpensTheLinesAsFarAsLiveInvoicesLeaveThem) {
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Cumplido}, 10, 0);
  add("FAA", {}, 6, 6);
  // A voided invoice holds nothing back. Only the live one counts, so reentering opens 10 - 6 = 4
  // of the line.
  add("FAA", {.id_estado_cbte = suite::Est_Cbte_Anulado, .flag_anulado = 1}, 4, 4);
  link(1, 2, 6);
  link(1, 3, 4);
  open("REMITOS");
  user.tab("5) Por Transacción");
  user.press("?REINGRESAR");
  EXPECT_THAT(user.answer("Aceptar"), HasSubstr("estado Pediente el"));
  EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
  EXPECT_EQ(line_of(1), "10/4");
  EXPECT_EQ(state_of(1), suite::Est_Cbte_Pendiente);

  // Now the note starts out pending with 4 already open. It moves to the state that awaits
  // documents, and the balance stays at 4 instead of growing by another 4.
  db.set_parameter("Rem_Pend_Docu", 1);
  restart();
  open("REMITOS");
  user.click(notes, 0);
  user.press("?REINGRESAR");
  EXPECT_THAT(user.answer("Aceptar"), HasSubstr("Pediente de Documentacion"));
  EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
  EXPECT_EQ(state_of(1), suite::Est_Cbte_Pend_Aprob);
  EXPECT_EQ(line_of(1), "10/4");
}

TEST_F(NoteBrowse, AFailedStateWriteIsToldAndRolledBack) {
  db.set_parameter("Anul_Item_No_Fact", 1);
  add("REM", {}, 10, 4);
  add("FAA", {}, 6, 6);
  link(1, 2, 6);
  open("REMITOS");
  user.click(notes, 0);
  // Only the update of the lines fails. The note must still be pending afterwards, which shows
  // that its state and its lines are written as one unit, whichever comes first.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("update cbtes_items"); });
  user.press("?COMPLETAR");
  user.answer("Aceptar");
  user.answer("&Si");
  EXPECT_THAT(user.answer(), HasSubstr("Ocurrió un error al recuperar el Comprobantes_items."));
  db.stop_failing();
  EXPECT_EQ(state_of(1), suite::Est_Cbte_Pendiente);
  EXPECT_EQ(line_of(1), "10/4");
}

TEST_F(NoteBrowse, AVoidedNumberIsRecordedWithANoteType) {
  add("REM", {.comprobante_nro = 8});
  open("REMITOS");
  user.press("?AGREGARANULADO");
  user.pick("REM");
  EXPECT_EQ(user.title(), "Nuevo Remito");
  user.type("?CBT:COMPROBANTE_NRO", "8");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Comprobante Duplicado.|Verifíquelo por favor.");
  user.type("?CBT:COMPROBANTE_NRO", "9");
  user.press("?OK");
  EXPECT_EQ(user.selected(notes, "Transacción"), "2");
  EXPECT_EQ(header(2, "id_estado_cbte, comprobante_nro"), (Texts{"3", "9"}));
  // The refused attempt with number 8 leaves no transaction behind: there is one for the seeded
  // note and one for number 9.
  EXPECT_EQ(db.sql.value<int>("select count(*) from transacciones"), 2);
}

// A spoilt number is refused when a voided voucher already has it, is taken in another group, and leaves the type's
// counter where it was.
TEST_F(NoteBrowse, AVoidedNumberCountsVoidedNotesAndNotTheTypesCounter) {
  add("REM", {.comprobante_nro = 8, .id_estado_cbte = suite::Est_Cbte_Anulado});
  // Reads the counter afresh on each call, to compare it before and after.
  const auto counter = [&] {
    return db.sql.value<int>("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'REM'");
  };
  const int before = counter();
  open("REMITOS");
  user.press("?AGREGARANULADO");
  user.pick("REM");
  user.type("?CBT:COMPROBANTE_NRO", "8");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Comprobante Duplicado.|Verifíquelo por favor.");
  user.type("?CBT:CBTE_GRUPO", "2");
  user.press("?OK");
  // Fields nobody typed are filled in as well: 1 for cant_cuotas, 1.0000 for cotizacion and today
  // for both periods. The voucher has a header but no lines.
  EXPECT_EQ(header(2, "id_estado_cbte, comprobante_nro, cbte_grupo, cant_cuotas, cotizacion, periodo, periodo_iva"),
            (Texts{"3", "8", "2", "1", "1.0000", today().to_string(), today().to_string()}));
  EXPECT_EQ(db.sql.value<int>("select count(*) from cbtes_items where id_trans = 2"), 0);
  EXPECT_EQ(counter(), before);
}

}  // namespace
}  // namespace zelvor::testing
