/*
 * Builds windows from layout descriptions and measures where their controls end up. The fixture's
 * show() opens a window whose F5 key applies a later change, so a test can read places before and
 * after it. settle() comes between a change and the next measurement, as the places are read
 * straight from the widgets.
 */
#include <QLabel>

#include "runtime/concat.h"
#include "support/display/desktop_test.h"
#include "ui/layout.h"
#include "ui/window.h"

namespace zelvor::testing {
namespace {

using namespace ui::layout;

class Layout : public DesktopTest {
 protected:
  // F5 runs `change`.
  desktop::WindowView& show(const ui::Layout& layout, std::function<void(ui::Window&)> change = {}) {
    // The lambda copies `layout` and `change` because the window runs on after show() returns,
    // when the caller's temporary Form is gone. A test that presses F5 must pass a `change`:
    // calling an empty std::function throws.
    return *open([layout, change](ui::Session& session) {
              ui::Window window(session, "Ventana");
              window.build(layout);
              window.on_key(ui::keys::f(5), [&] { change(window); });
              window.run();
            }).top();
  }

  static bool shows_prompt(const QWidget& window, const QString& text) {
    return std::ranges::any_of(window.findChildren<QLabel*>(),
                               [&](QLabel* label) { return label->text() == text && label->isVisible(); });
  }

  Text<3> code;
  Text<200> text;
  Fixed<16, 2> amount;
  int flag = 0;
};

TEST_F(Layout, AFormLinesUpItsFieldsAndClosesUpForOneThatIsHiddenOrPlaced) {
  // The hidden entry has the longest prompt, so it sets where the column of fields begins. Once it
  // goes, the fields move left as well as up.
  auto& window = show(Form{Entry{"?CODE", "Tipo:", code}, Entry{"?GONE", "Una etiqueta muy larga:", code},
                           Row{Entry{"?FIRST", "Cliente:", code}, Entry{"?TEXT", "Nombre:", text}.stretch()},
                           Check{"?FLAG", "Activo", flag}, Entry{"?AMOUNT", "Neto:", amount},
                           Display{"?TOTAL", "Total:", amount}.emphasized()},
                      [](ui::Window& changed) {
                        changed["?GONE"].hide();
                        changed["?FLAG"].place_at({300, 12, 90, 20});
                      });
  window.resize(1000, window.height());
  settle();
  for (const char* name : {"?GONE", "?FIRST", "?FLAG", "?AMOUNT"}) {
    EXPECT_EQ(place(window, name).left(), place(window, "?CODE").left()) << name;
  }
  EXPECT_EQ(place(window, "?AMOUNT").right(), place(window, "?TOTAL").right());
  EXPECT_LT(place(window, "?CODE").width(), 60);
  EXPECT_GT(place(window, "?TEXT").right(), 980);

  const QRect freed = place(window, "?GONE");
  press_key(window, ui::keys::f(5));
  settle();
  EXPECT_FALSE(shows_prompt(window, "Una etiqueta muy larga:"));
  EXPECT_TRUE(shows_prompt(window, "Cliente:"));
  EXPECT_EQ(place(window, "?FIRST").top(), freed.top());
  EXPECT_LT(place(window, "?FIRST").left(), freed.left());
  EXPECT_EQ(place(window, "?FLAG"), QRect(300, 12, 90, 20));
}

TEST_F(Layout, ACrowdedWindowFitsASmallScreenAndItsMemoTakesTheSpareRoom) {
  Sheet sheet{"?SHEET"};
  for (int number = 0; number < 15; ++number) {
    sheet.add(Tab{concat("Pendientes de aprobación ", number), Entry{concat("?IN_TAB", number), "Buscar:", text}});
  }
  Row wide;
  for (int number = 0; number < 6; ++number) wide.add(Entry{concat("?WIDE", number), "Texto:", text});
  // The memo asks for 60 lines in a window that may be at most 730 high, so it has to shrink to
  // what the other rows leave.
  auto& window = show(Column{wide, sheet, Memo{"?MEMO", "Notas:", text}.lines(60), Buttons{Button{"?OK", "Aceptar"}}});

  EXPECT_LE(window.width(), 1366);
  EXPECT_LE(window.height(), 730);
  for (const char* name : {"?WIDE5", "?SHEET", "?MEMO", "?OK"})
    EXPECT_TRUE(window.rect().contains(place(window, name))) << name;
  EXPECT_LT(place(window, "?SHEET").height(), 130);
  EXPECT_GT(place(window, "?MEMO").height(), 400);

  // The last row of tabs lies just above the page.
  QWidget& tabs = view(window, "?SHEET").widget();
  click(tabs, QPoint(20, view(window, "?SHEET").frame(tabs.width()).top() - 16));
  settle();
  EXPECT_FALSE(view(window, "?IN_TAB0").widget().isVisible());
  // The prefix matches tab 1 and tabs 10 to 14, so the check holds wherever the rows of tabs
  // break.
  EXPECT_TRUE(window.state().controls[window.state().focus].name.starts_with("?IN_TAB1"));
}

}  // namespace
}  // namespace zelvor::testing
