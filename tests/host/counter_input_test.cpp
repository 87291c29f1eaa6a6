// A cashier's scanner and fingers on the real program, through an X server: nothing typed while a sale prints is lost.

#include <gmock/gmock.h>

#include <QPoint>
#include <QWidget>
#include <chrono>
#include <thread>

#include "desktop/printing.h"
#include "host/company.h"
#include "runtime/concat.h"
#include "sales/pos/pos_form.h"
#include "support/database/test_database.h"
#include "support/display/desktop_test.h"

namespace zelvor::testing {
namespace {

class CounterInput : public DesktopTest {
 protected:
  CounterInput() : DesktopTest(std::make_unique<XDisplay>()) {
    db.set_parameter("CBTE_FACT_RAPIDA", "FAB");
    db.set_parameter("ID_Cliente_POS", 1);
    db.set_parameter("Zlv_Pos_Mult", 1);
    db.execute("update cbtes_tipos set flag_imprime = 1 where id_tipo_cbte = 'FAB'");
    db.execute(
        "insert into xproduc_fact_rapida (id_campo, descripcion, id_producto, orden) values (1, 'Tornillo', "
        "'TOR-10', 1)");
    db.execute(
        "insert into xproduc_fact_rapida (id_campo, descripcion, id_producto, orden) values (2, 'Motor', "
        "'MOT-05', 2)");
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    // A slow printer, that finishes only once the test has typed what comes while it prints (or after a minute, so
    // that a fault cannot hang the test).
    desktop::set_printer([this](const ui::PrintJob&) {
      const auto given_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!printer_released && std::chrono::steady_clock::now() < given_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ++printed;
    });
  }
  ~CounterInput() override { desktop::set_printer({}); }

  // The point of sale's window in front, waiting for the cashier, with this many lines sold.
  desktop::WindowView* sale_with(std::size_t lines) {
    for (const auto& [number, thread] : desktop->threads()) {
      desktop::WindowView* top = thread->top();
      if (!top || !thread->is_idle() || !top->isActiveWindow() || !top->state().title.starts_with("Ficha de Factura")) {
        continue;
      }
      // The list shows a page of the lines; the detail counts them all.
      for (const ui::ControlState& control : top->state().controls) {
        if (control.name == "?LOC:CANTLINEAS" && trim(control.text) == std::to_string(lines)) return top;
      }
    }
    return nullptr;
  }

  void click(desktop::WindowView& window, const std::string& button) {
    const QWidget& widget = view(window, button).widget();
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    display->xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"});
  }

  // What the front window shows, for a failure.
  std::string front() {
    std::string text;
    for (const auto& [number, thread] : desktop->threads()) {
      const desktop::WindowView* top = thread->top();
      if (!top) continue;
      text += concat(top->state().title, " idle ", thread->is_idle(), " active ", top->isActiveWindow(), " lines ");
      for (const ui::ControlState& control : top->state().controls) {
        if (control.name == "?LOC:CANTLINEAS") text += control.text + " ";
        if (control.name == "?LOC:CODIGOBARRA") text += "code '" + control.text + "' ";
      }
    }
    for (const auto& row : db.rows("select id_trans, count(*) from cbtes_items group by id_trans")) {
      text += concat(" sale ", row[0], ": ", row[1]);
    }
    return text;
  }

  TestDatabase db;
  std::atomic<int> printed = 0;
  std::atomic<bool> printer_released = false;
};

TEST_F(CounterInput, ScansAndButtonsArriveWholeAndInOrderIntoTheNextSaleWhileThePreviousPrints) {
  const host::Company company(host::Settings("", {{host::setting::database, db.path()}}));
  suite::Catalogue catalogue;
  const auto application = company.open(catalogue, *desktop, folder.path().toStdString());
  application->glo.id_periodo_caja.set(1);
  application->start(sales::facturas_ficha_pos);
  ASSERT_TRUE(eventually([&] { return sale_with(0) != nullptr; }));

  display->xdotool({"type", "--delay", "3", "TOR-10\r"});
  ASSERT_TRUE(eventually([&] { return sale_with(1) != nullptr; }));
  display->xdotool({"key", "F8"});
  // The cash that the values window proposes, and the sale goes to print.
  display->xdotool({"sleep", "0.5", "key", "Return"});

  const std::vector<std::string> codes{"2000000000015", "MOT-05", "2000000000039", "TOR-10", "2000000000022"};
  const std::vector<std::string> products{"TOR-10", "MOT-05", "MAN-01", "TOR-10", "MOT-05"};
  std::vector<std::string> expected;
  QString keys;
  for (int scan = 0; scan < 100; ++scan) {
    keys += QString::fromStdString(codes[scan % codes.size()]) + "\r";
    expected.push_back(products[scan % products.size()]);
  }
  // While the first sale prints, before the next sale's window exists.
  display->xdotool({"type", "--delay", "3", keys});
  EXPECT_EQ(printed, 0) << "The keys were typed after the print-out";
  printer_released = true;

  // Then buttons among the codes, as fast as a cashier goes.
  desktop::WindowView* next = nullptr;
  ASSERT_TRUE(eventually([&] { return (next = sale_with(100)) != nullptr; })) << front();
  for (int round = 0; round < 10; ++round) {
    click(*next, round % 2 == 0 ? "?BPOS:1" : "?BPOS:2");
    expected.push_back(round % 2 == 0 ? "TOR-10" : "MOT-05");
    keys.clear();
    for (int scan = 0; scan < 10; ++scan) {
      keys += QString::fromStdString(codes[scan % codes.size()]) + "\r";
      expected.push_back(products[scan % products.size()]);
    }
    display->xdotool({"type", "--delay", "3", keys});
  }
  ASSERT_TRUE(eventually([&] { return sale_with(210) != nullptr; })) << front();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(db.rows("select count(*) from cbtes"), (Rows{{"1"}}));

  display->xdotool({"key", "F8", "sleep", "0.5", "key", "Return"});
  ASSERT_TRUE(eventually([&] { return sale_with(0) != nullptr && printed == 2; }));
  std::vector<std::string> stored;
  for (const std::vector<std::string>& line :
       db.rows("select i.id_producto from cbtes_items i where i.id_trans = (select max(id_trans) "
               "from cbtes) order by i.item")) {
    stored.push_back(line.front());
  }
  EXPECT_EQ(stored, expected);
  display->xdotool({"key", "Escape"});
}

}  // namespace
}  // namespace zelvor::testing
