/*
 * Drives the invoice browse, and in one test the exchange ticket window as well, through a
 * simulated user, and checks what the window lists, selects and answers and what the database then
 * holds. A test adds its vouchers, opens the procedure, works the controls by name and compares
 * listed(), the ids of the rows shown, with the ids it expects. Ids run from 1 in the order of
 * adding unless a test inserts rows by hand, so "1 2 3" names a test's first three vouchers. The
 * tests of cost read the database's counters before and after an action, and drop the figures of a
 * first run.
 */
#include "admin_test.h"

namespace zelvor::testing {
namespace {

using InvoiceBrowse = AdminTest;

TEST_F(InvoiceBrowse, EachTabFindsAnInvoice) {
  // Santa Fe, picked below, is province S, so that button finds the vouchers of customer 3 and no
  // others.
  db.execute("update clientes set id_provincia = 'S' where id_cliente = 3");
  add("FAA", {.comprobante_nro = 50, .fecha_d = today() - 9, .destinatario = "Ferretería del Sur"});
  Cbtes found = findable_voucher(70);
  found.imp_exento = 500;
  add("NCA", found);
  // "X-OC-8" contains the "OC-8" that is searched for below but does not begin with it, and the
  // search must leave this voucher out.
  add("FAA", {.comprobante_nro = 90, .id_estado_cbte = 2, .cbte_nro_externo = "X-OC-8", .imp_exento = 900});
  // The delivery note shares number 70 and the customer with what is searched for. Its id, 4, is
  // in no expected list, so a search that let other kinds of voucher in would show.
  add("REM", {.comprobante_nro = 70, .id_cliente = 3, .destinatario = "Corralón Norte"});
  open("FACTURAS");

  // A case that still lists "1 2 3" only moves the selection, while one that lists "2" filters.
  // The cases run in one window, so each also shows that the filter before it has been replaced
  // and not added to. The amount 499,50 belongs to no voucher: the selection goes to the next one
  // above it.
  const struct {
    const char* control;
    Texts input;
    const char* listed;
  } cases[] = {
      {"?CBT:FECHA_D", {typed(today() - 6)}, "1 2 3"},
      {"?CBT:COMPROBANTE_NRO", {"70"}, "1 2 3"},
      {"?CLIENTES:ELEGIR", {"Corralón Norte"}, "2"},
      {"?BUTTON9", {"Parcial"}, "2"},
      {"?CBT:ID_TRANS", {"2"}, "1 2 3"},
      {"?ELEGIRTIPO", {"NCA"}, "2"},
      {"?BUTTON19", {"Corralón Norte", "Depósito"}, "2"},
      {"?CBT:IMP_TOTAL", {"499,50"}, "1 2 3"},
      {"?CBT:NOTA_PART1", {"pilar"}, "2"},
      {"?CBT:NOTA_PART2", {"JUAN"}, "2"},
      {"?BUTTON22", {"ADM"}, "2"},
      {"?PCIAS:ELEGIR", {"Santa Fe"}, "2"},
      {"?CBT:DESTINATARIO", {"norte"}, "2"},
      {"?ELEGIR:CLIREF", {"Marta Giménez"}, "2"},
      {"?CBT:CBTE_NRO_EXTERNO", {"OC-8"}, "2"},
  };
  for (const auto& c : cases) {
    // An entry takes one typed text. A button opens one list after another, and each text is the
    // row picked in the next of them: ?BUTTON19 asks for the customer and then for "Depósito".
    if (user.control(c.control).kind == ui::Kind::entry) {
      user.type(c.control, c.input[0]);
    } else {
      user.press(c.control);
      for (const std::string& row : c.input) user.pick(row);
    }
    EXPECT_EQ(listed(), c.listed) << c.control;
    // The selection is checked apart from the list because, where all three rows stay, it alone
    // tells that the search found its voucher.
    EXPECT_EQ(user.selected(invoices, "Comprobante"), "NC A 0001-00000070") << c.control;
  }
}

TEST_F(InvoiceBrowse, TheStartDateAndTheTabAreRememberedAndAnEmptiedDateNoLongerFilters) {
  add("FAA", {.fecha_d = today() - 2});
  add("FAA", {.fecha_d = today() - 1});
  // With a cash period set, the exchange ticket window opens at once; with 0 it would first ask
  // for a cash box.
  application().glo.id_periodo_caja.set(1);
  for (const auto& [procedure, apply] : {std::pair{"FACTURAS", "?BUTTON18"}, {"TICKETDECAMBIO", "?APLICARFECHA"}}) {
    open(procedure);
    user.type("?LOC:FECHA_DESDE", typed(today() - 1));
    // The typed date does not filter by itself: both vouchers stay until the button applies it.
    EXPECT_EQ(listed(), "1 2");
    user.press(apply);
    user.tab("2 - Por Número");
    user.press("?CLOSE");

    open(procedure);
    EXPECT_THAT(user.shown("?CurrentTab"), HasSubstr("Por Número"));
    // Nothing is typed after reopening, so the date that drops voucher 1 can only be the
    // remembered one.
    EXPECT_EQ(listed(), "2");
    user.type("?LOC:FECHA_DESDE", "");
    user.press(apply);
    EXPECT_EQ(listed(), "1 2");
    user.press("?CLOSE");
  }
}

// Voucher 1, of 9 days ago, lies before the start date of 6 days ago, so that neither a search by
// date nor one by note may reach it.
TEST_F(InvoiceBrowse, SearchesKeepWithinTheStartDate) {
  for (const int days_ago : {9, 5, 3}) add("FAA", {.fecha_d = today() - days_ago, .nota_part1 = "Obra"});
  open("FACTURAS");
  user.type("?LOC:FECHA_DESDE", typed(today() - 6));
  user.press("?BUTTON18");
  // The date search goes to the first voucher on or after the date. From 4 days ago that is
  // voucher 3, of 3 days ago; from 9 days ago it is voucher 2, since voucher 1 is filtered out.
  // Nothing is as late as today, so the last row is taken.
  for (const auto& [days_ago, found] : {std::pair{4, "3"}, {9, "2"}, {0, "3"}}) {
    user.type("?CBT:FECHA_D", typed(today() - days_ago));
    EXPECT_EQ(user.selected(invoices, "Trans"), found) << days_ago;
  }
  user.type("?CBT:NOTA_PART1", "obra");
  EXPECT_EQ(listed(), "2 3");
}

// The pending invoices of a province are read a state at a time: the settled ones between them, ten to each, add
// nothing to what a page of them reads. Another province's pending ones are as many, so that the rows that the view
// samples where the list starts are as many too.
TEST_F(InvoiceBrowse, ThePendingOfAProvinceReadAsManyRowsWhateverIsSettledBetweenThem) {
  db.execute("update clientes set id_provincia = 'S' where id_cliente = 3");
  // The count starts after the window has opened and ends once the list has been read, so that it
  // covers the change of tab and the choice of province but not the opening.
  const auto rows_read = [&] {
    open("FACTURAS");
    const std::int64_t before = db.rows_read_by_all();
    user.tab("Y - Por Provincia (Solo Pendientes)");
    user.press("?PCIAS:ELEGIR");
    user.pick("Santa Fe");
    const std::string shown = listed();
    const std::int64_t read = db.rows_read_by_all() - before;
    user.close();
    return std::pair{read, shown};
  };
  for (int i = 0; i < 30; ++i) {
    add("FAA", {.fecha_d = today() - 60 + 2 * i, .id_cliente = 3});
    add("FAA", {.fecha_d = today() - 60 + 2 * i, .id_cliente = 4});
  }
  // The first run is dropped: what is done only once, such as preparing statements, would
  // otherwise raise the figure that the later run is held against.
  rows_read();
  const auto [alone, shown_alone] = rows_read();
  // Five settled invoices fall on each of sixty days, and the pending ones of the customer are two
  // days apart, which makes the ten to each.
  for (int i = 0; i < 300; ++i) {
    add("FAA", {.id_estado_cbte = suite::Est_Cbte_Cumplido, .fecha_d = today() - 60 + i / 5, .id_cliente = 3});
  }
  const auto [among, shown_among] = rows_read();
  // Counters that stood still would give 0 both times and meet the limit below, so the first
  // figure must show that something was counted.
  EXPECT_GT(alone, 2) << "The counters do not count";
  EXPECT_LE(among, alone + 5) << alone;
  EXPECT_FALSE(shown_alone.empty());
  EXPECT_EQ(shown_among, shown_alone);
}

// A page asks for the customers that its vouchers name, and the rows of its other joined tables, all at once: forty
// customers cost it the statements that one does.
TEST_F(InvoiceBrowse, APageCostsAsManyStatementsWhateverCustomersItsVouchersName) {
  // Reading the customer column is part of what is counted, so that customers fetched only when
  // their cells are shown would count too.
  const auto statements = [&] {
    open("FACTURAS");
    const int before = db.statement_count();
    user.tab("5 - Por Transacción");
    const std::string shown = join(user.column(invoices, "Cod.Cliente"), " ");
    const int counted = db.statement_count() - before;
    user.close();
    return std::pair{counted, shown};
  };
  for (int i = 0; i < 40; ++i) add("FAA", {.id_cliente = 3, .destinatario = "Corralón Norte"});
  statements();
  const auto [of_one, shown_of_one] = statements();
  // Each of the forty vouchers gets a customer of its own, 1001 to 1040, made from its id. The
  // customers are inserted before the vouchers are changed to name them.
  db.execute(
      "insert into clientes (id_cliente, razon_social, id_iva, id_cond_pago, activo, id_provincia)"
      " select 1000 + id_trans, 'Cliente ' || id_trans, '1', 2, 1, 'B' from cbtes");
  db.execute("update cbtes set id_cliente = 1000 + id_trans, destinatario = 'Cliente ' || id_trans");
  const auto [of_many, shown_of_many] = statements();
  EXPECT_THAT(shown_of_one, StartsWith("3 3 3 3"));
  EXPECT_THAT(shown_of_many, StartsWith("1.001 1.002 1.003 1.004"));
  // One statement for each customer would cost up to 39 more than before, far above the two
  // allowed.
  EXPECT_LE(of_many, of_one + 2) << of_one << " statements with one customer";
}

// End shows the last page of invoices past the day's quotes, which outnumber a sample of where the list ends, and
// reads as many rows and pages whatever invoices the history holds: the quotes do not have the engine go by the index
// of the invoices' types, which holds every invoice of the history.
TEST_F(InvoiceBrowse, EndShowsTheLastPageAndReadsAsMuchWhateverTheHistory) {
  struct Case {
    std::string tab;
    std::string button;
    Texts picks;
  };
  const std::vector<Case> cases{{"1 - Por Fecha", "", {}},
                                {"3 - Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}},
                                {"5 - Por Transacción", "", {}},
                                {"8 - Por Importe", "", {}},
                                {"X - Por Centro de Costos", "?BUTTON22", {"ADM"}}};
  struct Reading {
    std::int64_t rows;
    std::int64_t pages;
    std::string shown;
  };
  // Only the End key lies between the two readings of the counters. The list must have the focus
  // first, or the key would go to another control.
  const auto reading = [&](const Case& tab) {
    open("FACTURAS");
    user.tab(tab.tab);
    if (!tab.button.empty()) {
      user.press(tab.button);
      for (const std::string& row : tab.picks) user.pick(row);
    }
    user.focus(invoices);
    const std::int64_t rows = db.rows_read_by_all();
    const std::int64_t pages = db.page_fetches_by_all();
    user.key(ui::keys::end);
    // The values in braces are evaluated from left to right, so both counters are read before
    // listed() is called, and whatever it may cost is left out.
    Reading read{db.rows_read_by_all() - rows, db.page_fetches_by_all() - pages, listed()};
    user.close();
    return read;
  };
  // The history's transactions come before these. Each type of the page has a page of its own before it.
  constexpr int history = 60000;
  // Taking id 60000 first leaves 1 to 59999 free for the block that fills the history later, and
  // gives the vouchers added in between higher ids than the history.
  db.execute("insert into transacciones (id_trans) values (?)", history);
  db.execute(
      "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, id_cliente,"
      " id_centro_costo, imp_total) values (?, 'FAA', 1, ?, 1, current_date - 9, 2, 'ADM', 0)",
      history, history);
  const char* types[] = {"FAA", "FAB", "NCA"};
  for (int i = 0; i < 60; ++i) add(types[i % 3], {.fecha_d = today() - 8, .id_centro_costo = "ADM"});
  Texts last_page;
  for (int i = 0; i < 30; ++i) {
    const int id = add(types[i % 3], {.fecha_d = today() - 1, .id_centro_costo = "ADM"});
    // The page holds twenty rows: of the thirty invoices of yesterday the first ten fall before
    // it, and the ids of the other twenty are what End must show.
    if (i >= 10) last_page.push_back(std::to_string(id));
  }
  // The quotes carry the newest date and the highest ids, so the lists by date and by transaction
  // would end in them if they were not kept out.
  for (int i = 0; i < 60; ++i) add("PRE", {.id_centro_costo = "ADM"});
  std::vector<Reading> before;
  for (const Case& tab : cases) {
    reading(tab);  // Its statements prepared.
    before.push_back(reading(tab));
  }
  // The dates run from 30 days ago back to 629 (30 + 59999 / 100), the ids are lower than those
  // added above and the totals are 0. In each tab's order these invoices therefore come before the
  // last page, which must not change.
  db.execute(concat(
      "execute block as declare n int = 1; begin while (n < ", history,
      ") do begin insert into transacciones (id_trans) values (:n);"
      " insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha,"
      " id_cliente, id_centro_costo, imp_total) values (:n, 'FAA', 1, :n, 1, current_date - 30 - :n / 100, 2, 'ADM',"
      " 0);"
      " n = n + 1; end end"));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].tab);
    const Reading read = reading(cases[i]);
    // The first reading is compared with the ids kept while adding, and only then the second with
    // the first: two equal but wrong pages would not pass.
    EXPECT_EQ(before[i].shown, join(last_page, " "));
    EXPECT_EQ(read.shown, before[i].shown);
    EXPECT_GT(before[i].rows, 20) << "The counters do not count";
    EXPECT_LE(read.rows, before[i].rows + 5) << before[i].rows;
    // Some more pages are allowed than rows, since an index of sixty thousand more entries can
    // have more levels to go down.
    EXPECT_LE(read.pages, before[i].pages + 60) << before[i].pages;
  }
}

// The last day holds thirty invoices, each after some delivery notes, fewer or more. However sparse the invoices are
// among the notes, End reads what it reads where the notes outnumber them most: the sample of where the list ends and
// a page of each type, and not every note of the day before the page's first invoice.
TEST_F(InvoiceBrowse, EndReadsAsManyRowsWhateverOtherVouchersTheDayHolds) {
  // Rebuilds the day for a given number of notes to each invoice and returns the rows that End
  // read, with the ids shown. The vouchers from id 1000 on are its own and are deleted at the
  // start of each call.
  const auto end_of_day = [&](int notes_each) {
    db.execute("delete from cbtes where id_trans >= 1000");
    db.execute("delete from transacciones where id_trans >= 1000");
    // One id in notes_each + 1 is an invoice. With 4 notes the ids run from 1000 to 1149 and the
    // multiples of 5 are invoices, thirty in all; with 0 every id is one.
    db.execute(concat("execute block as declare n int = 1000; begin while (n < ", 1000 + 30 * (notes_each + 1),
                      ") do begin insert into transacciones (id_trans) values (:n);"
                      " insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte,"
                      " fecha, id_cliente, imp_total) values (:n, iif(mod(:n, ",
                      notes_each + 1, ") = 0, 'FAA', 'REM'), 1, :n, 1, current_date - 1, 2, 0); n = n + 1; end end"));
    open("FACTURAS");
    user.tab("1 - Por Fecha");
    user.focus(invoices);
    const std::int64_t before = db.rows_read_by_all();
    user.key(ui::keys::end);
    const std::int64_t read = db.rows_read_by_all() - before;
    const std::string shown = listed();
    user.close();
    return std::pair{read, shown};
  };
  // The figures of this first call are dropped, and the same day is then measured again as the
  // limit for the others.
  end_of_day(40);
  const std::int64_t sparsest = end_of_day(40).first;
  EXPECT_GT(sparsest, 20) << "The counters do not count";
  for (const int notes_each : {0, 1, 4, 12}) {
    SCOPED_TRACE(notes_each);
    const auto [read, shown] = end_of_day(notes_each);
    EXPECT_LE(read, sparsest + 5) << sparsest << " rows among 40 notes to each invoice";
    Texts invoices_of_day;
    for (const auto& row : db.rows("select id_trans from cbtes where id_tipo_cbte = 'FAA' and id_trans >= 1000"
                                   " order by id_trans")) {
      invoices_of_day.push_back(row.front());
    }
    const Texts page = split(shown, ' ');
    // The size of the page is taken from what is shown, so a page of a few rows would agree with
    // the last few invoices. This rules that out.
    ASSERT_GT(page.size(), 10u);
    EXPECT_EQ(page, Texts(invoices_of_day.end() - std::ssize(page), invoices_of_day.end()));
  }
}

// Each filter brings its own conditions in place of those before it. Voucher 2 is of a type of
// unit MIN while the user works in MAY, voucher 3 is settled and voucher 4 has a total of 900, so
// the list tells which conditions are in force.
TEST_F(InvoiceBrowse, TheLastFilterAppliedHoldsOnEveryTab) {
  db.execute("update cbtes_tipos set id_unid_negocio = 'MIN' where id_tipo_cbte = 'FAB'");
  db.set_parameter("Filtrar_Suc_Zlvs", 1);
  application().glo.id_unid_negocio.set("MAY");
  add("FAA");
  add("FAB");
  add("FA2", {.id_estado_cbte = 2});
  add("FAA", {.imp_exento = 900});
  open("FACTURAS");
  // As opened, the list leaves out voucher 3 but shows voucher 2, although its type is of another
  // unit.
  EXPECT_EQ(listed(), "1 2 4");

  user.type("?LOC:IMPORTE_HASTA", "121");
  user.press("?APLICARFILTROIMPORTES");
  // The amount filter turns that round: voucher 3 appears with its 121, voucher 2 goes for its
  // unit and voucher 4 for its 900.
  EXPECT_EQ(listed(), "1 3");
  user.press("?APLICARFILTROIMPORTES:2");
  user.tab("2 - Por Número");
  // The second button also drops the settled voucher 3, and the change of tab must not bring back
  // the other three.
  EXPECT_EQ(listed(), "1");
  user.press("?LIMPIARFILTROS");
  // Clearing shows voucher 3 too, which the window did not list when it was opened.
  EXPECT_EQ(listed(), "1 2 3 4");
}

TEST_F(InvoiceBrowse, AnInvoiceIsAddedSelectedAndViewed) {
  add("FAB", {.fecha_d = today() - 1});
  open("FACTURAS");
  user.press("?INSERT:2");
  user.pick("Ferretería del Sur");
  user.pick("FAA");
  add_line("TOR-10", 2);
  save();
  EXPECT_EQ(user.selected(invoices, "Total"), "242,00");

  // Rows are counted from 0, so this is the invoice just added, after yesterday's. It opens for
  // viewing only, with OK disabled, and closing it must leave the selection where it was.
  user.double_click(invoices, 1);
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "2");
  EXPECT_FALSE(user.is_enabled("?OK"));
  user.close();
  EXPECT_EQ(user.selected(invoices, "Trans"), "2");
}

// The refusals have different sources: the voucher's state 20, the bloquea_cambio mark of its
// type, and the parameter, which holds for the whole browse.
TEST_F(InvoiceBrowse, AChangeIsRefusedByParameterStateOrType) {
  db.execute("update cbtes_tipos set bloquea_cambio = 1 where id_tipo_cbte = 'NDA'");
  add("FEA", {.id_estado_cbte = 20});
  add("NDA");
  open("FACTURAS");
  user.press("?CAMBIAR");
  EXPECT_THAT(user.answer(), HasSubstr("en proceso de Aprobación Electrónica"));
  user.click(invoices, 1);
  user.press("?CAMBIAR");
  EXPECT_THAT(user.answer(), HasSubstr("no se pueden cambiar el Tipo de Cbte: NDA"));

  db.set_parameter("Fac_Permit_Modif", 0);
  restart();
  open("FACTURAS");
  user.press("?CAMBIAR");
  // The browse is still the window in front, so the button has opened no form.
  EXPECT_EQ(user.title(), "Facturas -  Administrador");
}

TEST_F(InvoiceBrowse, AVoidNeedsTheKeyAndGivesTheOrderBackOnlyOnce) {
  db.set_parameter("Autoriza_Anular", 0);
  db.set_parameter("K_val_anula", "llave");
  // The wait after the wrong key passes at once.
  set_clock(now());
  // This makes two vouchers: the order, with id 1, and the invoice that takes part of its
  // quantity.
  add_sale_from_order("FAA");
  open("FACTURAS");
  user.press("?ANULAR");
  user.scan("otra");
  user.answer();
  // The second round voids the same invoice again. The quantity open on the order must stay at 10,
  // where a second return would raise it.
  for (const char* outcome : {"Anulación Satisfactoria.", "El comprobante ya está anulado."}) {
    user.press("?ANULAR");
    user.scan("llave");
    EXPECT_THAT(user.answer("Aceptar"), HasSubstr("quiere anular"));
    EXPECT_EQ(user.answer(), outcome);
    EXPECT_EQ(open_on_order(), 10);
  }
  // With its quantity back, the order itself is pending again.
  EXPECT_EQ(state_of(1), suite::Est_Cbte_Pendiente);
  EXPECT_EQ(user.control(invoices).list->rows[0][1].colour, (ui::Colour{255, 0, 0}));

  // User 2 has no right to void, and so finds the button disabled.
  restart(2);
  open("FACTURAS");
  EXPECT_FALSE(user.is_enabled("?ANULAR"));
}

TEST_F(InvoiceBrowse, AnAuthorisedElectronicInvoiceIsCancelledByAnElectronicCreditNoteThatStays) {
  settings = {{"AFIP.Cliente", AFIP_SIMULATOR}, {"DB.Database", db.path()}};
  db.set_parameter("Rece_Auto_Ficha_Fac", 1);
  const int invoice = add("FEA", {.nro_auto_trib = "70000000000001"});
  open("FACTURAS");
  // The row is looked up by its id on each call, because the credit note that a void adds can move
  // the invoice to another row.
  const auto void_row = [&](int id_trans) {
    const auto listed = user.column(invoices, "Trans");
    user.click(invoices, static_cast<int>(std::ranges::find(listed, std::to_string(id_trans)) - listed.begin()));
    user.press("?ANULAR");
    user.answer("Aceptar");
    return user.answer();
  };
  // The tax agency refuses a credit note whose VAT is not that of its rate, and so it is voided.
  EXPECT_EQ(void_row(invoice), "El comprobante NC A 0001-00000001 no fue autorizado y quedó anulado.");
  // After the refusal the invoice must be as it was, pending and with all of its 121.00 owed, both
  // in its header and in the customer's account. Only the note is voided.
  EXPECT_THAT(header(invoice, "id_estado_cbte, saldo"), ElementsAre("1", "121.00"));
  EXPECT_EQ(db.rows("select saldo, id_estado_cbte from clientes_ctacte where id_trans = ?", invoice),
            (Rows{{"121.00", "1"}}));
  EXPECT_EQ(state_of(newest_voucher()), suite::Est_Cbte_Anulado);

  // With the rate of 21 percent in place the note's VAT agrees with its rate, and the same void
  // now goes through.
  db.execute("update cbtes set porc_iva = 21 where id_trans = ?", invoice);
  EXPECT_EQ(void_row(invoice), "Anulación Satisfactoria.");
  // An invoice that a credit note cancels ends as settled and not as voided, unlike one that is
  // voided directly.
  EXPECT_EQ(state_of(invoice), suite::Est_Cbte_Cumplido);
  const int note = newest_voucher();
  EXPECT_THAT(header(note, "id_tipo_cbte, id_estado_cbte, imp_total, nro_auto_trib"),
              ElementsAre("NEA", "2", "121.00", concat("7000", show(note, "n010"))));

  EXPECT_EQ(void_row(note), "No está permitido Anular este Tipo de Cbte.");
  EXPECT_EQ(state_of(note), suite::Est_Cbte_Cumplido);
}

TEST_F(InvoiceBrowse, AVoidedNumberIsRecordedOnceAndOnlyWithAType) {
  add("FMA", {.comprobante_nro = 7});
  // The id that the form shows is not the voucher's, so it must hide nobody from the duplicate check.
  open("FACTURAS");
  user.press("?AGREGARANULADO");
  user.pick("FMA");
  // Number 8 is taken by another voucher while the form is open, so the check has to look at the
  // database when OK is pressed.
  add("FMA", {.comprobante_nro = 8});
  user.type("?CBT:COMPROBANTE_NRO", "8");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Comprobante Duplicado.|Verifíquelo por favor.");
  user.type("?CBT:COMPROBANTE_NRO", "9");
  user.type("?CBT:ID_TIPO_CBTE", "");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("elegir el tipo"));

  user.type("?CBT:ID_TIPO_CBTE", "FMA");
  user.press("?OK");
  user.type("?CBT:COMPROBANTE_NRO", "10");
  user.press("?OK");
  EXPECT_EQ(user.selected(invoices, "Comprobante"), "FAC A 0001-00000010");
  // State 3 is voided. The record also gets its currency, VAT rate and period, although the user
  // typed none of them.
  EXPECT_EQ(header(3, "id_estado_cbte, id_moneda, porc_iva, periodo_iva"),
            (Texts{"3", "PES", "21.00", today().to_string()}));

  user.press("?AGREGARANULADO");
  user.pick("FMA");
  user.key(ui::keys::ctrl(U'\''));
  EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), "9");
  user.press("?ELEGIRTIPOCBTE");
  user.close();
  EXPECT_EQ(user.title(), "Facturas -  Administrador");
  // Leaving the form from its list of types must not keep a transaction: there are three, one for
  // each voucher.
  EXPECT_EQ(db.rows("select count(*) from transacciones"), (Rows{{"3"}}));
}

// The reissue is made to fail at an early and at a late statement, and voucher 1 must still be an
// FEA after each, whatever had been written before the failure.
TEST_F(InvoiceBrowse, AReissueIsAllOrNothing) {
  db.execute("update iva set letra = '''' where id_iva = 'EXE'");
  add("FEA", {.id_estado_cbte = 16, .fecha_d = today() - 3});
  add("FAB", {.id_iva = "EXE"});
  add("FEA", {.nro_auto_trib = "70000000000001"});
  open("FACTURAS");
  for (const auto& [statement, told] :
       {std::pair{"UPDATE CBTES SET", "Error al actualizar Tipo y Fecha del Cbte"}, {"QPJ_CBTES_FAC_FIN", ""}}) {
    db.fail_when([statement](std::string_view sql) { return upper(sql).find(statement) != std::string::npos; });
    user.press("?REFACTURAR");
    user.pick("FMA");
    // For the second statement the expected text is empty, which any message begins with: there it
    // matters only that the user gets an answer.
    EXPECT_THAT(user.answer(), StartsWith(told));
    EXPECT_TRUE(db.stop_failing());
    EXPECT_EQ(header(1, "id_tipo_cbte"), Texts{"FEA"});
  }
  user.press("?REFACTURAR");
  user.pick("FMA");
  EXPECT_EQ(user.answer(), "Proceso finalizado");
  // The reissued invoice also takes today's date in place of the one of 3 days ago.
  EXPECT_EQ(header(1, "id_tipo_cbte, id_estado_cbte, fecha"), (Texts{"FMA", "1", today().to_string()}));

  // A letter that is a quote is only a letter that no type has.
  user.select_row(invoices, "FAB");
  user.press("?REFACTURAR");
  user.close();
  EXPECT_EQ(user.answer(), "Comprobante AFIP NO ENCONTRADO");
  // Voucher 1 is an FMA by now, so the FEA that is left is voucher 3, which already has its
  // authorisation number.
  user.select_row(invoices, "FEA");
  user.press("?REFACTURAR");
  EXPECT_EQ(user.answer(), "Comprobante ya autorizado por la AFIP");
}

}  // namespace
}  // namespace zelvor::testing
