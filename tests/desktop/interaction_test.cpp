/*
 * Drives real windows with simulated clicks, keys and input-method events, and checks what reaches
 * the fields, lists and dialogs. A test passes a function to open(); that function runs apart from
 * the test body and blocks in calls such as run(), message() or popup() until the test answers it.
 * The test acts on the thread's top window, then calls settle() or eventually() before it reads
 * window state or the locals that both sides share by reference. Reading sooner would race with
 * the session.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <array>
#include <future>

#include "desktop/list_view.h"
#include "support/display/desktop_test.h"
#include "ui/layout.h"
#include "ui/queue_list.h"
#include "ui/window.h"

namespace zelvor::testing {
namespace {

using namespace ui::layout;
namespace keys = ui::keys;

class Interaction : public DesktopTest {
 protected:
  // The cast is unchecked, so the name must belong to a control whose widget is a QLineEdit.
  static QLineEdit& entry(const desktop::WindowView& window, const std::string& name) {
    return static_cast<QLineEdit&>(view(window, name).widget());
  }

  // A form that asks before it closes.
  static void careful_form(ui::Session& session) {
    // The bound variables are declared before the window, so they outlive it.
    Date date = Date::exactly(2026, 3, 1).value();
    Text<20> name;
    int urgent = 0;
    ui::Window window(session, "Ficha");
    window.build(Form{Entry{"?DATE", "Fecha:", date},
                      Entry{"?NAME", "&Nombre:", name}.on_key(keys::keypad_plus, [&] { name = "más"; }),
                      Check{"?URGENT", "Urgente", urgent}});
    // The window closes only if this handler calls close(); answering no leaves it open with its
    // contents.
    window.on_close_request = [&] {
      if (session.confirm("¿Descartar?")) window.close();
    };
    window.run();
  }
};

TEST_F(Interaction, AClickThatTheWindowRefusesChangesNothingAndACoveredWindowTakesNone) {
  auto& thread = open(careful_form);
  desktop::WindowView& form = *thread.top();
  auto& urgent = static_cast<QCheckBox&>(view(form, "?URGENT").widget());

  // 31 February does not exist, so the click that would leave the date field brings up a message
  // instead of ticking the box.
  type(form, "31/02/2026");
  click(urgent);
  settle();
  ASSERT_TRUE(thread.top()->state().is_message);
  // The form is now covered by the message, so this second click must be lost rather than kept for
  // later. The Enter after it is typed at the form, yet it dismisses the message.
  click(urgent);
  type(form, "\n");
  settle();
  ASSERT_EQ(thread.top(), &form);
  EXPECT_FALSE(urgent.isChecked());
  // The refused text has given way to the last good date, selected whole so that typing replaces
  // it.
  EXPECT_EQ(entry(form, "?DATE").selectedText().toStdString(), "01/03/2026");

  // With a valid date back in the field the same click works, which shows that the date was what
  // held it up.
  click(urgent);
  settle();
  EXPECT_TRUE(urgent.isChecked());
}

// A scanner goes on sending while the code before it is refused: the refusal is answered only by a key of its own,
// and the code that followed it reaches the field once the refusal has gone.
TEST_F(Interaction, ARefusalDoesNotSwallowTheCodeThatFollowsIt) {
  std::vector<std::string> taken;
  auto& thread = open([&](ui::Session& session) {
    Text<20> code;
    ui::Window window(session, "Lector");
    window.build(Form{Entry{"?CODE", "Código:", code}.on_accepted([&] {
      // Recorded before the message opens, so a refused code is listed too.
      taken.push_back(code.str());
      if (code == "dos") session.message("No es una cantidad.");
      code.clear();
    })});
    window.run();
  });
  desktop::WindowView& form = *thread.top();
  // Both codes go in at once. The message opens on the first Enter, and the Enter that ends the
  // second code must not dismiss it.
  type(form, "dos\n2000000000015\n");
  settle();
  ASSERT_TRUE(thread.top()->state().is_message);
  type(*thread.top(), "\n");
  settle();
  ASSERT_EQ(thread.top(), &form);
  EXPECT_EQ(taken, (std::vector<std::string>{"dos", "2000000000015"}));
}

// Keys typed at a form while its last step runs. Those that follow a save lapse with the form, as a second Enter on
// the form would have saved nothing more, unless the form is followed by another, as the counter's next sale, which
// takes them. Those that follow a form closed without a save reach the list beneath.
TEST_F(Interaction, KeysTypedWhileASaveRunsLapseWithTheForm) {
  struct Case {
    bool saves;
    bool opens_next;
    // Enter, in the list and in the form that follows.
    int in_list = 0;
    int in_next = 0;
    // Holds the form's handler until the test has typed the next key. A promise can be neither
    // copied nor used twice, so the cases are walked by reference and each runs once.
    std::promise<void> typed;
  };
  // Expected Enters in list and next form: saved gives 0 and 0, closed without a save gives 1 and
  // 0, saved with a form to follow gives 0 and 1.
  std::array<Case, 3> cases{Case{true, false}, Case{false, false}, Case{true, true}};
  for (Case& each : cases) {
    auto& thread = open([&each](ui::Session& session) {
      ui::Window list(session, "Lista");
      list.build(Form{Label{"Pedidos"}});
      list.on_key(keys::enter, [&] { ++each.in_list; });
      list.on_key(keys::f(2), [&] {
        {
          // The inner block destroys this form before the next one opens, so the two are never
          // open together.
          ui::Window form(session, "Remito");
          form.build(Form{Label{"Remito"}});
          form.on_key(keys::ctrl(keys::enter), [&] {
            if (each.saves) session.saved();
            // Without this wait the form could close before the second key was typed, and the test
            // would no longer cover keys typed during the step.
            each.typed.get_future().wait();
            form.close();
          });
          form.run();
        }
        if (!each.opens_next) return;
        ui::Window next(session, "Remito siguiente");
        next.build(Form{Label{"Remito"}});
        next.on_key(keys::enter, [&] {
          ++each.in_next;
          next.close();
        });
        next.run();
      });
      list.run();
    });
    desktop::WindowView& list = *thread.top();
    press_key(list, keys::f(2));
    settle();
    ASSERT_EQ(thread.top()->state().title, "Remito");
    press_key(*thread.top(), keys::ctrl(keys::enter));
    press_key(*thread.top(), keys::enter);
    each.typed.set_value();
    settle();
    // This holds in the third case too, because the Enter that reaches the next form also closes
    // it.
    EXPECT_EQ(thread.top(), &list) << each.saves << each.opens_next;
    EXPECT_EQ(each.in_list, each.saves ? 0 : 1) << each.saves << each.opens_next;
    EXPECT_EQ(each.in_next, each.opens_next ? 1 : 0) << each.saves << each.opens_next;
  }
}

TEST_F(Interaction, AFieldTakesComposedLettersButNotTheWindowsOwnKeys) {
  desktop::WindowView& form = *open(careful_form).top();
  // Alt+N is the mnemonic from the label "&Nombre:" and moves the focus to the name field.
  press_key(form, keys::alt(U'N'));
  type(form, "Pe");
  QInputMethodEvent composed;
  // Composed text arrives as a commit string, not as a key press, so it is sent straight to the
  // focused widget.
  composed.setCommitString("ñ");
  QApplication::sendEvent(form.focusWidget(), &composed);
  type(form, "a");
  // The window binds keypad plus but not keypad minus, so minus is typed as a character, while
  // plus runs the handler and leaves no "+" in the text.
  press_key(form, keys::keypad_minus);
  settle();
  EXPECT_EQ(entry(form, "?NAME").text().toStdString(), "Peña-");

  press_key(form, keys::keypad_plus);
  settle();
  EXPECT_EQ(entry(form, "?NAME").text().toStdString(), "más");
}

TEST_F(Interaction, ClosingEverythingStopsAtAWindowThatRefuses) {
  auto& careful = open(careful_form);
  open([](ui::Session& session) { session.message("Aviso"); });
  bool all_closed = false;

  desktop->close_all([&] { all_closed = true; });
  ASSERT_TRUE(eventually([&] { return careful.top()->state().is_message; }));
  type(*careful.top(), "n");
  settle();
  // The thread that only showed a message has ended; the one whose form was kept remains.
  EXPECT_EQ(desktop->threads().size(), 1U);
  EXPECT_FALSE(all_closed);
  EXPECT_FALSE(careful.top()->state().is_message);

  desktop->close_all([&] { all_closed = true; });
  type(*careful.top(), "s");
  EXPECT_TRUE(eventually([&] { return all_closed; }));
}

TEST_F(Interaction, MenusFileDialogsAndPreviewsReplyAndBlockNoOtherThread) {
  desktop::WindowView& other = *open(careful_form).top();
  const std::string path = folder.filePath("lista.txt").toStdString();
  auto& thread = open([&](ui::Session& session) {
    // The reply counts from one and includes the "-" entry: two Downs skip it and land on "Tres",
    // which gives 3.
    const int item = session.popup({{"Uno"}, {"-"}, {"Tres"}});
    const std::optional<std::string> chosen = session.choose_file("Exportar", path, "Texto (*.txt)", true);
    session.print({.target = ui::PrintJob::Target::preview});
    // Reached only after all three calls have returned, so the clipboard text proves that each was
    // answered.
    session.set_clipboard(std::to_string(item) + chosen.value_or(""));
  });

  for (const std::function<void(QWidget&)>& answer :
       std::vector<std::function<void(QWidget&)>>{[](QWidget& menu) {
                                                    for (const ui::Key key : {keys::down, keys::down, keys::enter})
                                                      press_key(menu, key);
                                                  },
                                                  [](QWidget& dialog) { dynamic_cast<QDialog&>(dialog).accept(); },
                                                  [](QWidget& preview) { preview.close(); }}) {
    // QPointer turns null when the widget is destroyed, so the wait below ends on deletion, not on
    // mere hiding.
    const QPointer dialog = thread.dialog();
    ASSERT_NE(dialog, nullptr);
    // An application-modal dialog would block the other thread's window as well.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    answer(*dialog);
    ASSERT_TRUE(eventually([&] { return dialog == nullptr; }));
    settle();
  }
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "3" + path);
  EXPECT_TRUE(other.isVisible());
}

TEST_F(Interaction, AListHoldsThePageThatFitsAndShowsTheCellBeingEdited) {
  struct Item {
    int number;
  };
  auto& thread = open([](ui::Session& session) {
    std::vector<Item> items(100'000);
    std::vector<ui::ListColumn<Item>> columns(30, {"Cantidad", &Item::number, "n9"});
    // Only the last of the thirty columns can be edited, so editing has to scroll the list
    // sideways.
    columns.back().editable();
    ui::QueueList<Item> list(items, columns);
    ui::Window window(session, "Lista");
    window.build(
        Column{list.control("?LIST").on_key(keys::del, [] { ADD_FAILURE() << "the row got the editor's key"; })});
    window.run();
  });
  desktop::WindowView& window = *thread.top();
  auto& list = static_cast<desktop::ListView&>(view(window, "?LIST"));
  const auto state = [&]() -> const ui::ListState& { return *window.state().controls[1].list; };
  const auto page_fills_the_list = [&] {
    // The last row must end inside the list with less than two row heights left below it. For a
    // list 100 high with rows of 20, a last bottom of 79 passes (119 > 100), but 59 fails (99).
    const QRect last = list.cell_place(static_cast<int>(state().rows.size()) - 1, 0);
    return last.bottom() < list.height() && last.bottom() + 2 * last.height() > list.height();
  };

  EXPECT_TRUE(page_fills_the_list());
  window.resize(800, 600);
  settle();
  EXPECT_TRUE(page_fills_the_list());

  click(list, list.cell_place(3, 0).center());
  press_key(window, keys::f(2));
  // Home and Del act inside the editor and strike the leading 1, so 142 becomes 42. Had the list
  // taken Del, its handler would fail the test.
  type(window, "142");
  press_key(window, keys::home);
  press_key(window, keys::del);
  settle();
  EXPECT_TRUE(list.rect().contains(list.cell_place(3, 29)));
  type(window, "\n");
  settle();
  EXPECT_EQ(trim(state().rows[3][29].text), "42");
}

TEST_F(Interaction, ASelectedRowThatSomeCellsColourIsOneColourAcross) {
  struct Item {
    std::string name;
    bool is_void;
  };
  auto& thread = open([](ui::Session& session) {
    std::vector<Item> items{{"anulado", true}, {"vigente", false}};
    // Only the first column carries this style, yet the whole selected row has to take its colour.
    const auto red_when_void = [](ui::Cell& cell, Item& item) {
      if (item.is_void) cell.selected_background = ui::Colour{255, 128, 128};
    };
    ui::QueueList<Item> list(items, {ui::ListColumn<Item>{"Marcado", &Item::name, "s10"}.styled(red_when_void),
                                     {"Otro", &Item::name, "s10"}});
    ui::Window window(session, "Lista");
    window.build(Column{list.control("?LIST")});
    window.run();
  });
  desktop::WindowView& window = *thread.top();
  auto& list = static_cast<desktop::ListView&>(view(window, "?LIST"));
  const auto colour_at = [&](int row, int column) {
    const QRect cell = list.cell_place(row, column);
    // Grabs the list afresh on each call, and samples near the right edge to read background
    // rather than lettering.
    return list.grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
  };
  // The first row is selected from the start, so no click is needed.
  EXPECT_EQ(colour_at(0, 0), QColor(255, 128, 128));
  EXPECT_EQ(colour_at(0, 1), QColor(255, 128, 128));

  click(list, list.cell_place(1, 0).center());
  settle();
  // The handler sets no colour for this row, so both cells must share the ordinary selection
  // colour.
  EXPECT_EQ(colour_at(1, 0), colour_at(1, 1));
  EXPECT_NE(colour_at(1, 1), QColor(255, 128, 128));
}

}  // namespace
}  // namespace zelvor::testing
