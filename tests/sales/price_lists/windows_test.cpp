/*
 * Works the price list windows as a user would: the copy form, the administrators for lists,
 * events, dates and voter rolls, and the forms, jobs and reports that open from them. ListCopy
 * gives list 1 one row in each table that hangs from it, so a copy can be counted table by table.
 * ListBrowse adds four lists that differ in kind and in being active, so what a window shows tells
 * which lists it filters. Input goes through control names and captions, and results are read from
 * the screen, the database or the printed report. Windows open on top of one another, so the order
 * of presses and answers matters.
 */
#include "prices_test.h"
#include "runtime/os.h"
#include "support/reports/report_text.h"

namespace zelvor::sales {
namespace {

class ListCopy : public PricesTest {
 protected:
  // One row for each kind of link, so that a complete copy counts 1 for each of them.
  ListCopy() {
    db.execute("insert into clientes_listas_precios (id_lista_precio, id_cliente) values (1, 2)");
    db.execute("insert into prod_listas_precios_cli_tipos values (1, 1)");
    db.execute("insert into prod_listas_precios_usuarios values (1, 2)");
  }

  // Header, customers, customer types, users and items.
  std::vector<int> rows_of_list_2() {
    std::vector<int> counts;
    for (const char* table : {"prod_listas_precios", "clientes_listas_precios", "prod_listas_precios_cli_tipos",
                              "prod_listas_precios_usuarios", "prod_listas_precios_items"}) {
      counts.push_back(db.sql.value<int>(concat("select count(*) from ", table, " where id_lista_precio = 2")));
    }
    return counts;
  }
};

TEST_F(ListCopy, CopiesTheListWithAllThatHangsFromIt) {
  open("PRECIOS:ACTUALIZAR");
  user.press("Copiar Lista de Precios");
  user.type("?PROLP:ID_LISTA_PRECIO", "1");
  // The look-up button proposes the copy afresh, even when nothing is picked.
  user.type("?PROLP2:DESCRIPCION", "Otra");
  // The proposed name replaces the one typed before, which shows that the proposal is made again.
  user.press("?CALLLOOKUP");
  user.close();
  EXPECT_EQ(user.shown("?PROLP2:DESCRIPCION"), "Lista general (copia)");
  user.type("?LOC:COEFICIENTE", "1,5");
  user.type("?PROLP2:FECHA_HASTA_D", "31/12/2026");
  user.press("?PAUSE");
  EXPECT_EQ(user.title(), "Actualizar Listas de Precios");
  // No target number was typed: the form proposed 2, the next one free. The four items come along,
  // and TOR-10 is 100 * 1.5 = 150.
  EXPECT_THAT(rows_of_list_2(), ElementsAre(1, 1, 1, 1, 4));
  EXPECT_THAT(item(2, "TOR-10", "precio, fecha_desde, fecha_hasta"), ElementsAre("150.0000", "NULL", "2026-12-31"));
}

TEST_F(ListCopy, WritesNothingWhenRefusedOrWhenAStepFails) {
  // Presses the button, looks at the tables while the message is still open, and returns the text
  // of that message.
  const auto refusal = [this] {
    user.press("?PAUSE");
    EXPECT_THAT(rows_of_list_2(), ElementsAre(0, 0, 0, 0, 0));
    return user.answer();
  };
  open("PRECIOS:COPIAR");
  EXPECT_THAT(refusal(), HasSubstr("lista de origen"));
  user.type("?PROLP:ID_LISTA_PRECIO", "1");
  user.type("?PROLP2:ID_LISTA_PRECIO", "0");
  EXPECT_THAT(refusal(), HasSubstr("lista de destino"));
  user.type("?PROLP2:ID_LISTA_PRECIO", "2");
  // Differs from the name of list 1 in case only, and still counts as a duplicate.
  user.type("?PROLP2:DESCRIPCION", "LISTA GENERAL");
  EXPECT_THAT(refusal(), HasSubstr("esta duplicada"));
  user.type("?PROLP2:DESCRIPCION", "Otra");

  // The items come after the header and its links in a copy, yet the tables must be empty again:
  // the steps are kept or undone as one.
  fail_statements_with("insert into prod_listas_precios_items");
  refusal();
  db.stop_failing();
  // The list can hold this price but not its double, 180000000000000. The message has to name the
  // product.
  set_price(1, "TOR-10", 90000000000000);
  user.type("?LOC:COEFICIENTE", "2");
  EXPECT_THAT(refusal(), HasSubstr("TOR-10"));
  EXPECT_THAT(user.shown("?MENSAJE"), StartsWith("Este proceso"));
}

class ListBrowse : public PricesTest {
 protected:
  // List 2 is the inactive one. The value of flag_localidades, from 1 to 3, decides which
  // administrator shows a list.
  ListBrowse() {
    add_list({.id_lista_precio = 2, .descripcion = "Vieja"});
    add_list({.id_lista_precio = 3, .descripcion = "Abono", .id_evento_grupo = 1, .activo = 1, .flag_localidades = 1});
    add_list({.id_lista_precio = 4, .descripcion = "Final", .activo = 1, .flag_localidades = 2});
    add_list({.id_lista_precio = 5,
              .descripcion = "Asamblea",
              .fecha_desde_d = today(),
              .activo = 1,
              .flag_localidades = 3});
  }

  testing::Texts listed() { return user.column("?BROWSE:1", "Descripción"); }
  // Reads the report printed last, so one must have been printed before the call.
  std::vector<std::string> printed_rows() { return testing::lines_of(user.screen.printed().back().report.rows); }
};

TEST_F(ListBrowse, EachAdministratorListsAndCreatesItsOwnKind) {
  // The expected tabs are joined into one text, in the order in which the loop below asks for
  // them. A name added there must go into these texts at the same place.
  const struct {
    const char* procedure;
    const char* title;
    const char* list;
    const char* tabs;
  } modes[] = {{"PROD_LISTAS_PRECIOS", "Listas de Precios", "Lista general", "?TABPRO?TABCLI?TABGEN"},
               {"EVENTOS", "Administrador de Eventos y Abonos", "Abono", "?TABPRO?TABGEN?TABGRUPO"},
               {"EVENTOSFECHAS", "Administrador de Espectáculos y Fechas", "Final", "?TABPRO?TABGEN?TABGRUPO?LOGO"},
               {"PADRONESVOT", "Administrador de Padrones de Votantes", "Asamblea", "?TABCLI?TABPAD"}};
  for (const auto& [procedure, title, list, tabs] : modes) {
    open(procedure);
    EXPECT_EQ(user.title(), title);
    std::string visible;
    for (const char* name : {"?TABPRO", "?TABCLI", "?TABGEN", "?TABPAD", "?TABGRUPO", "?LOGO"}) {
      if (user.is_visible(name)) visible += name;
    }
    EXPECT_EQ(visible, tabs);

    user.press("?INSERT");
    user.type("?PROLP:DESCRIPCION", concat("Z ", procedure));
    user.press("?OK");
    // The lists created in earlier turns do not appear, so each window gives a new list its own
    // kind. The Z sorts it behind the one already there.
    EXPECT_THAT(listed(), ElementsAre(list, concat("Z ", procedure)));
    user.close();
  }
}

TEST_F(ListBrowse, TabsChooseTheListsAndTheDetailsFollow) {
  // One minute before midnight, against the start of the next day below. The filter for 31/12/2025
  // must take in the whole of that day, so it keeps customer 2 and drops customer 3.
  db.execute("insert into clientes_listas_precios values (1, 2, '2025-12-31 23:59')");
  db.execute("insert into clientes_listas_precios values (1, 3, '2026-01-01')");
  open("PROD_LISTAS_PRECIOS");
  EXPECT_EQ(user.rows("?LIST").size(), 4);
  user.tab("?TABCLI");
  EXPECT_EQ(user.shown("?LOC:CANTIDAD"), "2");
  user.type("?LOC:FECHA_PROCESO", "31/12/2025");
  user.press("?FILTRO");
  EXPECT_THAT(user.column("?LIST:2", "Cód."), ElementsAre("2"));
  EXPECT_EQ(user.shown("?LOC:CANTIDAD"), "1");
  // This tab has the inactive lists, and the customer count follows to the highlighted list, which
  // has none.
  user.tab("?TAB3");
  EXPECT_THAT(listed(), ElementsAre("Vieja"));
  EXPECT_EQ(user.shown("?LOC:CANTIDAD"), "0");
  user.close();

  db.execute("insert into eventos_grupos values (1, 'Torneo')");
  open("EVENTOS");
  user.press("?EVENTOGRUPO");
  user.pick("Torneo");
  EXPECT_THAT(listed(), ElementsAre("Abono"));
}

TEST_F(ListBrowse, AltAndATabsNumberChoosesIt) {
  // Each away from the tab that the window opens on, then to the last key's tab.
  for (const auto& [procedure, keys, sheet, tab] :
       std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
           {"PROD_LISTAS_PRECIOS", "2", "?CURRENTTAB", "2) Por Código"},
           {"PROD_LISTAS_PRECIOS", "5", "?SHIJOS", "5) Clientes"},
           {"PROD_LISTAS_PRECIOS", "76", "?SFUNCIONES", "6) Generaciones"},
           {"PADRONESVOT", "98", "?SFUNCIONES", "8) Funciones de Padrón de Votantes"}}) {
    open(procedure);
    // The keys are pressed one after another: "76" goes to tab 7 first and then from there to tab
    // 6.
    for (const char key : keys) user.key(ui::keys::alt(key));
    EXPECT_EQ(user.shown(sheet), tab) << keys;
    user.close();
  }
}

TEST_F(ListBrowse, TheFormRefusesWhatWouldBreakOtherListsAndDeletesAListWhole) {
  add_item(2, "TOR-10", 1);
  open("PROD_LISTAS_PRECIOS");
  user.press("?DELETE");
  user.answer("Sí");
  // List 1 is highlighted and refuses to go, even after the deletion was confirmed.
  EXPECT_THAT(user.answer(), StartsWith("No se puede borrar"));

  user.tab("?TAB3");
  user.press("?CHANGE");
  // Abono is an event list that this window does not show, but its name is taken all the same.
  user.type("?PROLP:DESCRIPCION", "Abono");
  user.press("?OK");
  EXPECT_THAT(user.answer(), StartsWith("Ya existe"));
  user.type("?PROLP:DESCRIPCION", "Vieja");
  // This is the list's own number, so it would be its own parent.
  user.type("?PROLP:ID_LISTA_PRECIO_PADRE", "2");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("de sí misma"));
  user.press("?CANCEL");
  user.answer("No");

  user.press("?DELETE");
  user.answer("Sí");
  EXPECT_THAT(listed(), ElementsAre());
  // The item added at the start goes with its list, so none is left without a header.
  EXPECT_THAT(prices(2), ElementsAre());
}

// Run from its button on the day it was planned for, the job puts its new prices in force and is done: the list shows
// it executed, the job keeps the prices it put in force, and a second run says so and keeps the first run's backup.
TEST_F(ListBrowse, TheUpdateJobPutsTheNewPricesInForceOnceAndKeepsTheOldOnes) {
  // Confirms the question and returns the message that follows, or an empty text when the job ends
  // without one.
  const auto run_job = [this] {
    user.press("?EJECUTARJOB");
    EXPECT_EQ(user.answer("Sí"), "Está seguro que desea actualizar la Lista de Precios?");
    return user.has_message() ? user.answer() : std::string();
  };
  // The colour of the first cell in the first row, which carries the state of the job; it is empty
  // when there is none.
  const auto colour = [this] { return user.control("?BROWSE:1").list->rows.at(0).at(0).colour; };
  const auto backup = [this] {
    return db.rows("select precio from prod_listas_precios_backup where id_producto = 'ADH-25'");
  };
  open("PROD_LISTAS_PRECIOS");
  EXPECT_FALSE(colour());
  // Nothing has been planned for the list yet, so there is nothing to put in force.
  EXPECT_EQ(run_job(), "Error al ejecutar la actualización");

  user.press("?CHANGE");
  user.type("?PROLP:JOB_NOMBRE", "Aumento");
  user.type("?PROLP:FECHA_DESDE_NUEVA_D", "10/03/2026");
  user.check("?PROLP:FLAG_HACER_BACKUP");
  user.press("?PRECIOSNUEVOS");
  // Row 0 is ADH-25, now at 200. The other three get no new price and keep theirs.
  user.edit_cell("?LIST", 0, "Precio nuevo", "210");
  user.press("?CLOSE");
  user.press("?OK");
  // Green means planned. The same cell turns red once the job has run.
  EXPECT_EQ(colour(), (ui::Colour{0, 128, 0}));

  EXPECT_EQ(run_job(), "");
  EXPECT_EQ(colour(), (ui::Colour{255, 0, 0}));
  EXPECT_THAT(user.column("?LIST", "Precio"), ElementsAre("210,0000", "50,0000", "1.000,0000", "100,0000"));
  EXPECT_EQ(backup(), Rows{{"200.0000"}});
  user.press("?CHANGE");
  // The run clears the planned date, while the new price stays on record beside the current one.
  EXPECT_EQ(user.shown("?PROLP:FECHA_DESDE_NUEVA_D"), "");
  user.press("?PRECIOSNUEVOS");
  EXPECT_EQ(user.rows("?LIST", {"Producto", "Precio actual", "Precio nuevo"}).front(),
            (testing::Texts{"ADH-25", "210,0000", "210,0000"}));
  user.press("?CLOSE");
  user.press("?CANCEL");

  EXPECT_EQ(run_job(), "El programa de actualización de la lista ya se ejecutó.");
  // A second backup would have stored 210, the price already in force.
  EXPECT_EQ(backup(), Rows{{"200.0000"}});
  EXPECT_THAT(user.column("?LIST", "Precio"), ElementsAre("210,0000", "50,0000", "1.000,0000", "100,0000"));
}

TEST_F(ListBrowse, TheVoterRollHoldsThePaidUpMembersAndAFailedRunSaysSo) {
  // Only customer 2 has paid into March; the others stop at the last day of February.
  db.execute("update clientes set ult_cuota_paga = iif(id_cliente = 2, date '2026-03-01', date '2026-02-28')");
  // Customer 3 is on the roll beforehand without being paid up, so the run must take members off
  // as well as put them on.
  db.execute("insert into clientes_listas_precios (id_lista_precio, id_cliente) values (5, 3)");
  const auto generate = [this] {
    user.press("?GENERARPADRON");
    user.answer("Sí");
    return user.answer();
  };
  open("PADRONESVOT");
  // Makes the procedure fail once. The question is confirmed as usual, and the message after it
  // must not report success.
  fail_statements_with("sp_generar_padron");
  EXPECT_NE(generate(), "Proceso Terminado");
  db.stop_failing();
  EXPECT_EQ(generate(), "Proceso Terminado");
  EXPECT_THAT(user.column("?LIST:2", "Cód."), ElementsAre("2"));

  user.press("?PADRON:RPT");
  EXPECT_THAT(printed_rows(), ElementsAre(HasSubstr("Ferretería del Sur")));
  user.press("?PADRON:CONSULTA");
  EXPECT_THAT(user.column("?BROWSE:1", "Padrón"), ElementsAre("Asamblea"));
  user.fill("?LOC:BUSCAR", "corralón");
  EXPECT_THAT(user.column("?BROWSE:1", "Padrón"), ElementsAre());
}

TEST_F(ListBrowse, TheVisitorLogoIsStoredAndShownByteForByte) {
  // The length is given because the text has a zero byte inside, where a plain literal would be
  // cut off. The bytes 0x89 and 0xff are there to catch a conversion of characters on the way.
  const std::string logo("\x89PNG\0\xff", 6);
  os::write_file(folder() + "/logo.png", logo);
  std::string shown;
  // Stands in for the desktop program: it reads the file at the moment it is opened and keeps the
  // contents for the comparison.
  os::set_desktop_opener([&](const std::string& path) { shown = os::read_file(path); });
  open("EVENTOSFECHAS");
  user.press("?LOGO");
  user.choose_file(folder() + "/falta.png");
  EXPECT_THAT(user.answer(), HasSubstr("was not copied"));
  user.press("?LOGO");
  user.choose_file(folder() + "/logo.png");
  // Saving the form afterwards must not lose or change the stored logo.
  user.press("?CHANGE");
  user.press("?OK");
  user.press("?LOGO:VER");
  // The opener refers to a local variable of this test, so it is taken out before that variable is
  // gone.
  os::set_desktop_opener({});
  EXPECT_EQ(shown, logo);
}

TEST_F(ListBrowse, ASectorPriceReachesOnlyItsSeatsInTheHighlightedList) {
  db.execute("insert into empresas_sedes_sectores (id_sector, descripcion) values (91, 'Platea')");
  // TOR-10 is the only seat that fits in every way. MAN-01 is in sector 92, MOT-05 is not of tipo
  // 'L', and ADH-25 fits but has no item in list 3.
  db.execute("update productos set id_sector = iif(id_producto = 'MAN-01', 92, 91)");
  db.execute("update productos set tipo = 'L' where id_producto <> 'MOT-05'");
  for (const char* seat : {"MAN-01", "MOT-05", "TOR-10"}) add_item(3, seat, 1);
  open("EVENTOS");
  user.press("?BUTTON12:8");
  user.type("?LOC:ID_SECTOR", "91");
  user.type("?LOC:PRECIO", "25,5");
  user.type("?LOC:ID_MONEDA", "DOL");
  user.press("?ACTUALIZAR");
  EXPECT_THAT(user.answer("Sí"), StartsWith("Va actualizar 1 registro/s."));
  EXPECT_EQ(user.answer(), "1 registro/s actualizados satisfactoriamente.");
  EXPECT_THAT(prices(3), ElementsAre("MAN-01 1", "MOT-05 1", "TOR-10 25.5"));
  EXPECT_THAT(item(3, "TOR-10", "id_moneda"), ElementsAre("DOL"));
  // The same product in list 1 keeps its price, since only the highlighted list is updated.
  EXPECT_THAT(item(1, "TOR-10", "precio"), ElementsAre("100.0000"));

  fail_statements_with("update prod_listas_precios_items");
  user.press("?ACTUALIZAR");
  user.answer("Sí");
  // An update that fails must not be followed by the message of success.
  EXPECT_THAT(user.answer(), ::testing::Not(HasSubstr("satisfactoriamente")));
}

TEST_F(ListBrowse, ReportsListAllPricesOrThoseThatChanged) {
  // The database dates a change by its own clock.
  set_clock(std::nullopt);
  // Makes every item look old, so that the change of TOR-10 below is the only recent one.
  db.execute("update prod_listas_precios_items set fecha_actualizacion = '2020-01-01'");
  set_price(1, "TOR-10", 110);
  open("PROD_LISTAS_PRECIOS");
  user.press("?BUTTON17");
  user.press("?OK");
  // The line for Ferretería general and the four items.
  EXPECT_EQ(printed_rows().size(), 5);
  user.press("?BUTTON17:2");
  user.press("?OK");
  // The last column is the price with VAT: 110 * 1.21 = 133.10.
  EXPECT_THAT(printed_rows(), ElementsAre("Ferretería general", ::testing::EndsWith("110,0000 | 0,00 | 133,10")));
  user.press("?BUTTON16");
  EXPECT_THAT(user.column("?BROWSE:1", "Producto"), ElementsAre("TOR-10"));
}

TEST_F(ListBrowse, AssociationsAreNumberedWhenSavedAndDependentListsEditedInPlace) {
  db.execute("update prod_listas_precios set id_lista_precio_padre = 1 where id_lista_precio in (2, 3)");
  open("PROD_LISTAS_PRECIOS_ASOC", {1});
  EXPECT_THAT(user.title(), ::testing::EndsWith(" Lista general"));
  user.press("?INSERT");
  user.type("?PLPA:ID_LISTA_PRECIO", "4");
  user.type("?PLPA:ORDEN", "8");
  // Another association takes number 1 while the form is open. The form gets 2, so the number is
  // drawn on saving and not on opening.
  db.execute("insert into prod_listas_precios_asoc (id_lista_precio_asoc, id_lista_precio_padre) values (1, 9)");
  user.press("?OK");
  EXPECT_EQ(user.rows("?BROWSE:1", {"Código", "Descripción"}), (Rows{{"2", "Final"}}));

  user.press("?INSERT");
  user.focus("?PLPA:ORDEN");
  // Ctrl+H brings in the value of the record saved last, here the 8 typed above.
  user.key(ui::keys::ctrl(U'H'));
  EXPECT_EQ(user.shown("?PLPA:ORDEN"), "8");
  user.press("?CANCEL");
  user.answer("No");

  user.choose("?LOC:MOSTAR", "No Activos");
  EXPECT_EQ(user.rows("?BROWSE:1"), Rows{});
  // Lists 2 and 3 both depend on list 1, but list 3 is active and filtered out, so row 0 is list
  // 2. The new coefficient is stored without opening a form.
  user.edit_cell("?LIST", 0, "Coeficiente", "1,25");
  EXPECT_EQ(db.rows("select id_lista_precio from prod_listas_precios where coeficiente = 1.25"), Rows{{"2"}});
}

}  // namespace
}  // namespace zelvor::sales
