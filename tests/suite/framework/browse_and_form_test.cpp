/*
 * Drives a browse window, its record form and an editable grid through simulated keys, clicks and
 * typing, and checks what the user would see. The browse and the form share one customer record:
 * the browse loads the selected row into it, and the form edits it in place and saves or restores
 * it. Controls are addressed by their "?" names, so renaming one in a layout breaks the tests that
 * use it. The grid works on rows in memory instead.
 */
#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "suite/data/next_id.h"
#include "suite/framework/browse.h"
#include "suite/framework/grid.h"
#include "suite/framework/record_form.h"
#include "suite/lookups/customers.h"
#include "support/program/program_test.h"

namespace zelvor::suite {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class CustomerForm : public RecordForm<Clientes> {
 public:
  CustomerForm(Context& ctx, Clientes& cli) : RecordForm(ctx, cli, "Prueba:Ficha", "Ficha") {}

 private:
  ui::Layout layout() override {
    return Column{
        Form{Entry{"?ID", "Código:", record.id_cliente}.required(), Entry{"?NAME", "Nombre:", record.razon_social},
             lookup(Entry{"?REF", "Referente:", record.id_cliente_ref}, "?PICK", from(reference_, clientes_elegir),
                    Display{"?REFNAME", "", reference_.razon_social})},
        Buttons{ok_button(), cancel_button()},
    };
  }

  // Kept apart from the edited record, so that looking up the referred customer does not overwrite
  // the customer on the form.
  Clientes reference_;
};

class CustomerBrowse : public WindowManager {
 public:
  explicit CustomerBrowse(Context& ctx) : WindowManager(ctx, "Prueba", "Clientes") {
    // Hides the customers the test database already has, such as 2 and 3, from the list; the
    // form's lookup still finds them.
    list_.filter = [] { return col(&Clientes::id_cliente) >= 100; };
    list_.update = [this](Request wanted) {
      // The form receives only the context and the record, so the request has to be in the context
      // before the form is built.
      this->context.request = wanted;
      return CustomerForm(this->context, cli_).run();
    };
  }

 private:
  ui::Layout layout() override {
    // The first tab searches once a code is accepted in its field; the second follows the name key
    // and searches as letters are typed on the list.
    return Column{
        Sheet{"?TABS",
              list_.tab("Código", {}, Entry{"?GOTO", "", sought_}.on_accepted([this] { list_.locate(sought_); })),
              list_.tab("Nombre", {.key = &Clientes::por_descrip, .locator = Locator::incremental})},
        list_.control("?LIST"),
        Display{"?SELECTED", "", cli_.razon_social},
        Buttons{list_.insert_button(), list_.change_button(), list_.delete_button(), close_button(),
                Button{"?WALK", "Recorrer", [this] { walk_and_fail(); }}},
    };
  }

  void walk_and_fail() {
    list_.for_each_row([this] {
      // By the sixth row the walk has already replaced the shared record, so the browse has to
      // bring the selected row back after the error.
      if (cli_.id_cliente == 105) throw Error("Falló");
    });
  }

  bool init() override {
    remember_tab("?TABS");
    return true;
  }

  // Separate from the record's own code, so typing a search does not alter the selected customer.
  int sought_ = 0;
  // Must stay declared before list_, whose initialiser binds its view and columns to this record.
  Clientes cli_;
  Browse list_{context, db::View{cli_}, {{"Cod", cli_.id_cliente}, {"Razón", cli_.razon_social}}};
};

// Customers 100 to 109, named "Cliente J" down to "Cliente A", in a list of three rows.
class BrowseAndForm : public testing::ProgramTest {
 protected:
  BrowseAndForm() {
    for (int n = 0; n < 10; ++n) {
      // Names run against the codes: 100 is "Cliente J" and 109 is "Cliente A". Sorting by name
      // therefore reverses the list, and a wrong order cannot pass unnoticed.
      db.sql.insert(Clientes{.id_cliente = 100 + n, .razon_social = concat("Cliente ", to_utf8('J' - n))});
    }
    open_browse();
  }

  void open_browse() {
    start([](Context& context) { CustomerBrowse(context).run(); });
    // Three rows fix the page size that the expected pages below depend on.
    user.resize("?LIST", 3);
    user.focus("?LIST");
  }

  // The codes in view, the selected one marked.
  std::string page() {
    std::vector<std::string> codes = user.column("?LIST", "Cod");
    codes.at(user.control("?LIST").list->selected) += "*";
    return join(codes, " ");
  }
};

TEST_F(BrowseAndForm, PagesBothWaysAndStopsAtTheEnds) {
  // Each key starts from the page the one before it left. A page key moves the selection three
  // rows and scrolls just far enough to show it: from 100 to 103 the view becomes 101 to 103.
  for (const auto& [key, expected] :
       std::initializer_list<std::pair<ui::Key, const char*>>{{keys::up, "100* 101 102"},
                                                              {keys::page_down, "101 102 103*"},
                                                              {keys::page_down, "104 105 106*"},
                                                              {keys::up, "104 105* 106"},
                                                              {keys::page_up, "102* 103 104"},
                                                              {keys::end, "107 108 109*"},
                                                              {keys::page_down, "107 108 109*"},
                                                              {keys::home, "100* 101 102"}}) {
    user.key(key);
    EXPECT_EQ(page(), expected);
  }
  user.send(ui::input::ScrollBy{user.control("?LIST").id, 2});
  EXPECT_EQ(page(), "102* 103 104");
  EXPECT_EQ(user.shown("?SELECTED"), "Cliente H");
}

// The field of its tab searches the list; the keys start on the list all the same, and a form that comes before a
// list keeps them on its first field.
TEST_F(BrowseAndForm, OpensWithTheKeysOnItsList) {
  // The fixture's own opening moves the focus to the list, so the window is opened again without
  // that step to see where the keys start.
  user.close();
  start([](Context& context) { CustomerBrowse(context).run(); });
  user.resize("?LIST", 3);
  EXPECT_EQ(user.focused(), "?LIST");
  user.key(keys::end);
  EXPECT_EQ(page(), "107 108 109*");
  user.key(keys::shift(keys::tab));
  EXPECT_EQ(user.focused(), "?GOTO");
}

TEST_F(BrowseAndForm, LocatesSortsAndRemembersItsTab) {
  user.type("?GOTO", "108");
  EXPECT_EQ(page(), "107 108* 109");
  user.click_heading("?LIST", "Razón");
  EXPECT_EQ(page(), "109* 108 107");

  user.tab("Nombre");
  user.focus("?LIST");
  // Letters go in one at a time and in lower case, and still find "Cliente E", which is 105.
  for (const char typed : std::string("cliente e")) user.key({static_cast<char32_t>(typed)});
  EXPECT_EQ(page(), "105* 104 103");

  user.close();
  open_browse();
  EXPECT_EQ(user.shown("?TABS"), "Nombre");
  EXPECT_EQ(page(), "109* 108 107");
}

TEST_F(BrowseAndForm, AFailedInsertKeepsTheFormAndASecondTryShowsTheRow) {
  user.key(keys::insert);
  // The apostrophe and the percent sign must come back unchanged. After the refusal only the code
  // is typed again, so the name has to have stayed on the form.
  user.type("?NAME", "O'Higgins 100%");
  user.type("?ID", "101");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Ya existe un registro con esa clave.");

  user.type("?ID", "200");
  user.press("?OK");
  EXPECT_EQ(page(), "108 109 200*");
  EXPECT_EQ(user.shown("?SELECTED"), "O'Higgins 100%");
}

TEST_F(BrowseAndForm, ANumberBeyondASmallColumnNeverReachesTheDatabase) {
  // 32768 is one more than a signed 16-bit column holds. The next insert reuses code 200, which
  // would clash if the refused row had been written.
  EXPECT_THROW(context().sql.insert(Clientes{.id_cliente = 200, .id_cond_pago = 32768}), ArithmeticError);
  context().sql.insert(Clientes{.id_cliente = 200, .id_cond_pago = 32767});
}

TEST_F(BrowseAndForm, TheHistoryKeyRecallsWhatWasSavedAndNotWhatWasCancelled) {
  user.key(keys::enter);
  user.type("?REF", "2");
  user.press("?OK");
  user.key(keys::insert);
  user.type("?REF", "3");
  user.close();
  user.answer("No");

  user.key(keys::insert);
  user.focus("?REF");
  // The key recalls 2 from the saved form, not the 3 that was discarded, and the lookup runs as
  // well: the name shown is customer 2's.
  user.key(keys::ctrl(U'\''));
  EXPECT_EQ(user.shown("?REFNAME"), "Ferretería del Sur");
}

TEST_F(BrowseAndForm, TheNextIdDoesNotOverflowAfterTheLargestWasTyped) {
  db.sql.insert(Clientes{.id_cliente = 2147483647});
  // One more than the largest 32-bit code would overflow, so the next id follows 109 instead.
  EXPECT_EQ(next_id(db.sql, &Clientes::id_cliente), 110);
}

TEST_F(BrowseAndForm, CancellingAsksAboutChangesAndDeletingMovesOn) {
  user.key(keys::enter);
  user.type("?NAME", "Otro");
  user.close();
  EXPECT_THAT(user.answer("No"), HasSubstr("guardar"));
  // The form was editing the browse's own record, so discarding has to put the old name back.
  EXPECT_EQ(user.shown("?SELECTED"), "Cliente J");

  user.menu("?LIST", "Borrar");
  user.answer("Sí");
  EXPECT_EQ(page(), "101* 102 103");
}

TEST_F(BrowseAndForm, SavingOnTheWayOutKeepsWhatWasStillBeingTyped) {
  for (const std::string way_out : {"Esc", "button", "box"}) {
    user.press("?CHANGE");
    // Alternating between 2 and 3 gives every pass a real change of this field, whatever the
    // previous pass saved.
    user.type("?REF", user.shown("?REF") == "2" ? "3" : "2");
    user.fill("?NAME", way_out);
    way_out == "Esc" ? user.key(keys::escape) : way_out == "button" ? user.press("?CANCEL") : user.close();
    user.answer("Sí");
    EXPECT_EQ(user.shown("?SELECTED"), way_out);
  }
}

TEST_F(BrowseAndForm, AWalkThatFailsLeavesTheSelectedRowInTheRecord) {
  user.press("?WALK");
  user.answer();
  EXPECT_EQ(user.shown("?SELECTED"), "Cliente J");
}

TEST_F(BrowseAndForm, ARowThatAnotherWorkstationDeletedIsNotMistakenForItsNeighbour) {
  // Deletes the selected row behind the browse's back. The delete button must report it missing
  // and not remove 101, which takes its place.
  db.execute("delete from clientes where id_cliente = 100");
  user.press("?DELETE");
  EXPECT_THAT(user.answer(), HasSubstr("ya no está"));
  EXPECT_EQ(page(), "101* 102 103");
}

TEST_F(BrowseAndForm, AnUnknownCodeOpensThePickList) {
  user.press("?CHANGE");
  user.type("?REF", "2");
  EXPECT_EQ(user.shown("?REFNAME"), "Ferretería del Sur");

  // No customer has this code, so the pick list opens; Escape closes it and returns to the field
  // with the name cleared.
  user.type("?REF", "999");
  user.key(keys::escape);
  EXPECT_EQ(user.focused(), "?REF");
  EXPECT_EQ(user.shown("?REFNAME"), "");

  user.key(keys::f(4));
  // The percent sign is searched for as plain text. As a wildcard it would match every customer
  // and leave the select button enabled.
  user.fill("?BUSCAR", "%");
  EXPECT_FALSE(user.is_enabled("?SELECT"));
  user.scan("CORRALÓN");
  EXPECT_EQ(user.shown("?REF"), "3");
  EXPECT_EQ(user.shown("?REFNAME"), "Corralón Norte");
}

class CustomerGrid : public WindowManager {
 public:
  explicit CustomerGrid(Context& ctx) : WindowManager(ctx, "Prueba", "Grilla") {
    // A line whose code is still 0 counts as unfilled and is dropped when the user leaves it.
    grid_.is_empty_row = [](const Clientes& row) { return row.id_cliente == 0; };
  }

 private:
  using Lines = Grid<Clientes>;

  ui::Layout layout() override {
    return Column{grid_.control("?LIST"), Buttons{grid_.insert_button("?INSERT"), grid_.delete_button("?DELETE")}};
  }

  // Declared ahead of grid_, whose initialiser takes it.
  std::vector<Clientes> rows_;
  Lines grid_{context,
              rows_,
              {Lines::Column{"Cod", &Clientes::id_cliente}.editable(),
               Lines::Column{"Razón", &Clientes::razon_social}.editable()}};
};

using GridTest = testing::ProgramTest;

TEST_F(GridTest, ANewLineIsFilledCellByCellOrDropped) {
  start([](Context& context) { CustomerGrid(context).run(); });
  user.key(keys::insert);
  user.scan("7");
  user.scan("Siete");
  // Starts a second line that Escape abandons while its code is 0, so only the filled line
  // remains. Once that is deleted the grid is empty and the delete button is disabled.
  user.press("?INSERT");
  user.key(keys::escape);
  EXPECT_THAT(user.rows("?LIST"), ElementsAre(ElementsAre("7", "Siete")));

  user.key(keys::del);
  user.answer("Sí");
  EXPECT_FALSE(user.is_enabled("?DELETE"));
}

}  // namespace
}  // namespace zelvor::suite
