// Keys and clicks that come through an X server, as a user's or a scanner's do.

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "db/sql.h"
#include "desktop/list_view.h"
#include "support/database/test_database.h"
#include "support/display/desktop_test.h"
#include "ui/layout.h"
#include "ui/queue_list.h"
#include "ui/window.h"

namespace zelvor::testing {
namespace {

using namespace ui::layout;
using desktop::WindowView;

// Runs the desktop on an XDisplay, so that xdotool can type and drag from outside the program.
// Such input arrives in its own time, which is why the tests wait with eventually() for a result
// instead of reading it at once.
class RealInput : public DesktopTest {
 protected:
  RealInput() : DesktopTest(std::make_unique<XDisplay>()) {}

  desktop::ThreadView& open_in_front(Procedure procedure) {
    desktop::ThreadView& thread = open(std::move(procedure));
    // X delivers typed keys to the window that has the focus, so typing must not begin before this
    // one is active.
    EXPECT_TRUE(eventually([&] { return thread.top()->isActiveWindow(); }));
    return thread;
  }

  // A field that hands each code to `take` and clears itself, and a count of those taken.
  static Procedure scanning_window(std::function<void(ui::Session&, const std::string&)> take) {
    return [take = std::move(take)](ui::Session& session) {
      Text<40> code;
      int taken = 0;
      ui::Window window(session, "Lector");
      // The count goes up after `take` has returned, so a count of 60 means that 60 codes were
      // handled to the end. Selecting the field again readies it for the next scan.
      const auto accept = [&] {
        take(session, code);
        ++taken;
        code.clear();
        window.select("?CODE");
      };
      window.build(Form{Entry{"?CODE", "Código:", code}.on_accepted(accept), Display{"?TAKEN", "Leídos:", taken}});
      window.run();
    };
  }

  static bool has_taken(const desktop::ThreadView& thread, std::size_t codes) {
    // Reads the last control of the thread's first window, so ?TAKEN must stay last in the form.
    // Using the first window keeps the count readable while a message lies on top.
    return trim(thread.windows().front()->state().controls.back().text) == std::to_string(codes);
  }

  void drag(QPoint from, QPoint to) {
    const auto move = [](QPoint point) {
      return QStringList{"mousemove", QString::number(point.x()), QString::number(point.y()), "sleep", "0.1"};
    };
    // The pointer travels in steps with pauses, because Qt begins a drag only after the pointer
    // has moved some way with the button down. From x = 100 to x = 200 it stops at 125, 150, 198
    // and 200.
    display->xdotool(move(from) + QStringList{"mousedown", "1", "sleep", "0.2"} + move((3 * from + to) / 4) +
                     move((from + to) / 2) + move(to - QPoint(2, 0)) + move(to) + QStringList{"mouseup", "1"});
  }

  std::vector<std::string> codes;
};

TEST_F(RealInput, ScannedCodesArriveWholeAndInOrderThoughTheHandlerIsSlow) {
  auto& thread = open_in_front(scanning_window([this](ui::Session& session, const std::string& code) {
    // At 3 ms a key, ten more keys are typed during this pause, so input has to queue up behind
    // the handler.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    codes.push_back(code);
    // The keys that follow belong to windows that do not exist yet when they are typed.
    if (code.starts_with("ASK")) codes.push_back(session.confirm("¿Es éste?") ? "yes" : "no");
  }));

  std::vector<std::string> expected;
  QString keys;
  for (int number = 0; number < 60; ++number) {
    // Numbers 3, 10, 17 and so on ask a question. An odd one is answered with Return, for "yes",
    // and an even one with "n": number 10 types "ASK-1110", Return, "n". The answers do not count
    // as codes taken, so the wait is for 60.
    const bool asks = number % 7 == 3;
    expected.push_back((asks ? "ASK-" : "7790000Ab/") + std::to_string(1100 + number));
    keys += QString::fromStdString(expected.back()) + "\r";
    if (asks) {
      expected.emplace_back(number % 2 == 0 ? "no" : "yes");
      keys += number % 2 == 0 ? "n" : "\r";
    }
  }
  display->xdotool({"type", "--delay", "3", keys});

  ASSERT_TRUE(eventually([&] { return has_taken(thread, 60); }))
      << thread.windows().front()->state().controls.back().text;
  threads->quit();
  EXPECT_EQ(codes, expected);
}

TEST_F(RealInput, WhileOneWindowWaitsOnTheDatabaseAnotherRespondsAndKeepsTheKeyboard) {
  TestDatabase db;
  const std::string_view change = "update xparametros set valor_integer = 1 where idparametro = 'Fac_Usar_Estadis'";
  // Holds the changed row locked, uncommitted, until holder.reset(). The optional lets the test
  // end the transaction halfway through.
  std::optional<db::Transaction> holder(std::in_place, db.sql);
  db.execute(change);

  auto& waiting = open_in_front(scanning_window([&](ui::Session& session, const std::string&) {
    // The handler needs a connection of its own, as a transaction does not wait for its own locks.
    // The 60 seconds let it outlast the steps that the test takes meanwhile.
    db::Sql sql(db.connector(), db.sql.dialect());
    sql.set_options({.lock_timeout_seconds = 60});
    db::Transaction transaction(sql);
    sql.execute(change);
    transaction.commit();
    session.message("Listo");
  }));
  display->xdotool({"type", "1\r"});
  EXPECT_TRUE(eventually([&] {
    return std::ranges::any_of(waiting.top()->findChildren<QLabel*>(),
                               [](QLabel* label) { return label->text() == "Procesando..."; });
  }));

  const int number = threads->start(scanning_window([&](ui::Session&, const std::string& code) {
    db::Sql sql(db.connector(), db.sql.dialect());
    // It reads the row that the other window waits to change.
    codes.push_back(code + " " +
                    std::to_string(sql.value<int>("select valor_integer from xparametros where idparametro = ?",
                                                  "Fac_Usar_Estadis")));
  }));
  // find_thread() can answer null until the thread is there, so both it and its window are awaited
  // before the pointer is followed.
  ASSERT_TRUE(eventually([&] { return desktop->find_thread(number) && desktop->find_thread(number)->top(); }));
  auto& other = *desktop->find_thread(number);
  ASSERT_TRUE(eventually([&] { return other.top()->isActiveWindow(); }));
  // The keypad's decimal key must give a point and the comma key a comma: "1.5,a". The row still
  // reads 0 here, since neither change to it is committed.
  display->xdotool({"key", "1", "KP_Decimal", "5", "comma", "a", "KP_Enter"});
  EXPECT_TRUE(eventually([&] { return has_taken(other, 1); }));
  EXPECT_FALSE(waiting.is_ready());

  holder.reset();
  ASSERT_TRUE(eventually([&] { return waiting.top()->state().is_message; }));
  // The pause gives the message time to take the keyboard, if it were going to. The code must
  // still reach the other window, where it now reads the committed 1, and the Return must not
  // close the message.
  display->xdotool({"sleep", "0.3", "type", "2\r"});
  EXPECT_TRUE(eventually([&] { return has_taken(other, 2); }));
  EXPECT_TRUE(waiting.top()->state().is_message);
  threads->quit();
  EXPECT_EQ(codes, (std::vector<std::string>{"1.5,a 0", "2 1"}));
}

TEST_F(RealInput, TheMouseResizesAndMovesColumnsAndDragsARow) {
  struct Item {
    Text<10> code;
    int quantity;
  };
  auto& thread = open_in_front([](ui::Session& session) {
    std::vector<Item> offered{{"A", 1}, {"B", 2}};
    std::vector<Item> chosen;
    const std::vector<ui::ListColumn<Item>> columns{{"Código", &Item::code, "s10"},
                                                    {"Cantidad", &Item::quantity, "n6"}};
    ui::QueueList<Item> from(offered, columns);
    ui::QueueList<Item> to(chosen, columns);
    from.drag_as("item", [&] { return from.selected()->code.str(); });
    to.accept_drop("item", [&](const std::string& code) { chosen.push_back({code, 0}); });
    ui::Window window(session, "Listas");
    window.build(Row{from.control("?FROM").width(40), to.control("?TO").width(40)});
    window.run();
  });
  const WindowView& window = *thread.top();
  auto& from = static_cast<desktop::ListView&>(view(window, "?FROM"));
  // Row -1 is the heading. The place is moved from the list's coordinates to the screen's, which
  // xdotool uses, and is worked out anew at each call because the drags change the columns.
  const auto cell = [&](int row, int column) {
    return from.cell_place(row, column).translated(from.mapToGlobal(QPoint()));
  };
  const auto list = [&](int id) -> const ui::ListState& { return *window.state().controls[id].list; };

  const QRect code = cell(-1, 0);
  drag({code.right(), code.center().y()}, {code.right() + 41, code.center().y()});
  // The format stays empty until a column is changed. Its entries follow the order on screen, and
  // `column` gives the place in the declaration, so after the second drag the first entry names
  // column 1.
  ASSERT_TRUE(eventually([&] { return !list(1).format.empty(); }));
  EXPECT_EQ(list(1).format[0].width, code.width() + 40);

  drag(cell(-1, 1).center(), cell(-1, 0).center());
  EXPECT_TRUE(eventually([&] { return list(1).format[0].column == 1; }));

  // The drop carries just the code, so ?TO gets a new item "B" with quantity 0, and the row
  // offered stays.
  drag(cell(1, 0).center(), view(window, "?TO").widget().mapToGlobal(QPoint(100, 100)));
  ASSERT_TRUE(eventually([&] { return !list(2).rows.empty(); }));
  EXPECT_EQ(list(2).rows[0][0].text, "B");
}

}  // namespace
}  // namespace zelvor::testing
