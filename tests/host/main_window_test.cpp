/*
 * Checks the main window on a test company: a menu entry must run its procedure with the user,
 * branch and password of the settings, and every menu must be usable from the keyboard in Spanish.
 * The first test registers a procedure that writes its context into a message, triggers it through
 * the menu bar and reads the text back from the list of open windows. The second loads the
 * program's own procedures into the catalogue and compares the letters marked in the menus. The
 * catalogue has to be filled before the company is opened with it, and the window is built on the
 * resulting application.
 */
#include "host/main_window.h"

#include <QListWidget>
#include <QMenuBar>
#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "support/database/test_database.h"
#include "support/display/desktop_test.h"

namespace zelvor::testing {
namespace {

// Puts the whole context into one string, so that the test can compare it in a single check.
void show_workplace(suite::Context& context) {
  context.screen.message("Ficha", concat("pedido ", static_cast<int>(context.request), ", usuario ", context.user(),
                                         ", sucursal ", context.glo.id_sucursal.get(), ", ",
                                         context.glo.id_unid_negocio.get(), ", ", context.app.setting("db", "pass")));
}

using MainWindow = DesktopTest;

TEST_F(MainWindow, AMenuEntryOpensItsProcedureInTheWorkplaceOfTheSettings) {
  const TestDatabase db;
  qputenv("ZELVOR_DB_PASSWORD", "secreta");
  const host::Company company(host::Settings(
      "", {{host::setting::database, db.path()}, {host::setting::user, "2"}, {host::setting::branch, "2"}}));
  // The variable is gone before the company is opened, yet the procedure still reports "secreta":
  // the password is taken while the settings are built. Removing it also keeps it from later
  // tests.
  qunsetenv("ZELVOR_DB_PASSWORD");
  suite::Catalogue catalogue;
  catalogue.add("LISTA", show_workplace, {"&Recibos", "Administrar"});
  // Registered without a menu path, so it must not appear: the menu below has two entries, not
  // three.
  catalogue.add("INTERNA", show_workplace);
  catalogue.add("FICHA", show_workplace, {"&Recibos", "Nuevo", suite::InsertRecord});
  const auto application = company.open(catalogue, *desktop, folder.path().toStdString());
  host::MainWindow window(company, *application, *desktop);
  bool finished = false;
  window.on_finished = [&] { finished = true; };
  window.show();

  const QList<QAction*> entries = window.menuBar()->actions().at(1)->menu()->actions();
  ASSERT_EQ(entries.size(), 2);
  entries[1]->trigger();
  settle();
  const QListWidget& open_windows = *window.findChildren<QListWidget*>().back();
  ASSERT_EQ(open_windows.count(), 1);
  EXPECT_EQ(open_windows.item(0)->text().toStdString(), "pedido 1, usuario 2, sucursal 2, MAY, secreta");

  window.close();
  // Closing finishes later, through on_finished, while the procedure's message is still open. The
  // list is checked only after that, when it must be empty.
  EXPECT_TRUE(eventually([&] { return finished; }));
  EXPECT_EQ(open_windows.count(), 0);
}

// What Alt and a letter choose in the menus that hold these.
std::vector<QChar> mnemonics(const QList<QAction*>& actions) {
  std::vector<QChar> letters;
  for (const QAction* action : actions) {
    if (action->isSeparator()) continue;
    const QString text = action->text();
    const qsizetype marker = text.indexOf('&');
    EXPECT_TRUE(marker >= 0 && marker + 1 < text.size() && text[marker + 1].isLetterOrNumber())
        << text.toStdString() << " has no mnemonic";
    // The expectation above records a failure but does not stop the loop, so the range is tested
    // again before the character is read. Lower case makes "&P" and "&p" count as the same letter.
    if (marker >= 0 && marker + 1 < text.size()) letters.push_back(text[marker + 1].toLower());
  }
  return letters;
}

bool all_different(std::vector<QChar> letters) {
  // Sorting puts equal letters side by side, so s, p, s becomes p, s, s and the pair is found. The
  // vector is taken by value, which leaves the caller's order alone.
  std::ranges::sort(letters);
  return std::ranges::adjacent_find(letters) == letters.end();
}

TEST_F(MainWindow, EveryMenuAndEveryEntryHasALetterOfItsOwnAndTheShortcutsAreNamedInSpanish) {
  const TestDatabase db;
  const host::Company company(host::Settings("", {{host::setting::database, db.path()}}));
  suite::Catalogue catalogue;
  zelvor_exports(catalogue);
  const auto application = company.open(catalogue, *desktop, folder.path().toStdString());
  host::MainWindow window(company, *application, *desktop);

  const QList<QAction*> menus = window.menuBar()->actions();
  // An assertion, because the checks below index the menus up to 6.
  ASSERT_GE(menus.size(), 7);
  EXPECT_TRUE(all_different(mnemonics(menus)));
  EXPECT_EQ(menus[4]->text().toStdString(), "Pre&supuestos");
  EXPECT_EQ(menus[6]->text().toStdString(), "&Precios");
  for (const QAction* menu : menus) {
    EXPECT_TRUE(all_different(mnemonics(menu->menu()->actions()))) << menu->text().toStdString();
  }
  const QAction& quit = *menus[0]->menu()->actions().at(0);
  EXPECT_EQ(quit.shortcut().toString(QKeySequence::NativeText).toStdString(), "Ctrl+Q");
  EXPECT_EQ(QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText).toStdString(), "Ctrl+P");
  // NativeText gives the translated key names, so this fails if the translation of Shift or Del is
  // not loaded.
  EXPECT_EQ(QKeySequence("Ctrl+Shift+Del").toString(QKeySequence::NativeText).toStdString(), "Ctrl+Mayús+Supr");
  // The rest is Qt's own Spanish.
  EXPECT_EQ(QKeySequence("Alt+Home").toString(QKeySequence::NativeText).toStdString(), "Alt+Inicio");
}

}  // namespace
}  // namespace zelvor::testing
