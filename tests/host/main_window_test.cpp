#include "host/main_window.h"

#include <QListWidget>
#include <QMenuBar>

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "support/database/test_database.h"
#include "support/display/desktop_test.h"

namespace zelvor::testing {
namespace {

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
  qunsetenv("ZELVOR_DB_PASSWORD");
  suite::Catalogue catalogue;
  catalogue.add("LISTA", show_workplace, {"&Recibos", "Administrar"});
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
  EXPECT_TRUE(eventually([&] { return finished; }));
  EXPECT_EQ(open_windows.count(), 0);
}

}  // namespace
}  // namespace zelvor::testing
