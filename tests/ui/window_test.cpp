/*
 * Drives windows through a scripted user and compares what the handlers logged, what the fields
 * show and what reached the bound variables. Each test describes its controls to open(), which
 * runs the window on a procedure thread and returns once the screen is idle. The test then types,
 * presses or answers as a person would, and checks the result from its own thread. Handlers run on
 * the window's thread and write to the shared log, so the order of its entries is the order in
 * which things happened.
 */
#include <future>
#include <tuple>

#include "runtime/errors.h"
#include "window_fixture.h"

namespace zelvor::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class WindowTest : public WindowFixture {
 protected:
  Text<5> code;
  // Seven digits with two decimals leave five before the comma, so 99999.99 is the largest amount
  // that fits.
  Fixed<7, 2> amount = 10;
  Date date{2026, 3, 1};
  bool flag = false;
};

TEST_F(WindowTest, InputThatDoesNotFitIsRefusedAtItsFieldAndTheOldValueStays) {
  code = "ABC";
  open(Column{Entry{"?CODE", "", code}, Entry{"?AMOUNT", "", amount}.on_accepted(logs("amount")),
              Entry{"?DATE", "", date}});

  // "demasiado" has nine letters for a Text<5>, "doce" is no number, 100000 needs six digits
  // before the decimals, and February has no 31st.
  for (const auto& [field, typed] : std::initializer_list<std::pair<const char*, const char*>>{
           {"?CODE", "demasiado"}, {"?AMOUNT", "doce"}, {"?AMOUNT", "100000"}, {"?DATE", "31/02/2026"}}) {
    user.type(field, typed);
    // Taking the answer also puts the message away, so the next round types into the window again.
    EXPECT_THAT(user.answer(), ::testing::Not(IsEmpty()));
    EXPECT_EQ(user.focused(), field);
  }
  EXPECT_EQ(code, "ABC");
  EXPECT_EQ(amount, 10);
  EXPECT_EQ(user.shown("?DATE"), "01/03/2026");
  // No refused amount ran the on_accepted handler.
  EXPECT_THAT(log, IsEmpty());

  // The typed point is read as the decimal sign, while the field shows a comma and groups
  // thousands with points.
  user.type("?AMOUNT", "1234.5");
  EXPECT_EQ(user.shown("?AMOUNT"), "1.234,50");
  EXPECT_THAT(log, ElementsAre("amount"));
}

TEST_F(WindowTest, TypedTextHoldsNoControlCharacterNorDirectionMarkThoughAMemoKeepsItsLines) {
  Text<20> order;
  Text<100> note;
  open(Column{Entry{"?ORDER", "", order}, Memo{"?NOTE", "", note}});

  // The third member is what the message must name. An entry refuses even a tab, which the memo
  // below accepts together with line ends.
  for (const auto& [field, typed, refused] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
           {"?ORDER", "\u202E321-ODIDEP", "U+202E"},
           {"?ORDER", "PEDIDO\t123", "caracteres de control (U+0009)"},
           {"?NOTE", "Ver\u2066 123", "U+2066"},
           {"?NOTE", "Ver\x1B[2J", "U+001B"}}) {
    user.type(field, typed);
    EXPECT_THAT(user.answer(), HasSubstr(refused)) << typed;
  }
  EXPECT_EQ(order, "");
  EXPECT_EQ(note, "");

  user.type("?NOTE", "Entregar:\n\tpor la tarde");
  EXPECT_EQ(note, "Entregar:\n\tpor la tarde");
}

TEST_F(WindowTest, TabPassesWhatCannotBeUsedAndEnterPressesTheDefaultButton) {
  // The group is disabled first and ?ON enabled afterwards, so ?OFF is the one that the group
  // still holds back. Tab from ?FIRST therefore has to pass a hidden, a read-only and a disabled
  // entry.
  open(Column{Entry{"?FIRST", "", code}, Entry{"?HIDDEN", "", code}.hide(), Entry{"?SHOWN", "", code}.read_only(),
              Group{"", Entry{"?OFF", "", code}, Entry{"?ON", "", code}}.named("?GROUP"),
              Button{"?OK", "Aceptar", [this] { log.push_back(code); }}.is_default()},
       [this] {
         (*window)["?GROUP"].disable();
         (*window)["?ON"].enable();
       });

  user.key(keys::tab);
  EXPECT_EQ(user.focused(), "?ON");
  // The button logs `code` itself, so "X1" proves that the scanned text was accepted before the
  // default button ran.
  user.scan("X1");
  EXPECT_THAT(log, ElementsAre("X1"));
  // The scripted user refuses to type where a person could not.
  EXPECT_ANY_THROW(user.type("?OFF", "1"));
  EXPECT_ANY_THROW(user.type("?HIDDEN", "1"));
}

TEST_F(WindowTest, AFailingHandlerIsShownAndStopsThePressButNotTheCancelButton) {
  open(Column{Entry{"?AMOUNT", "", amount}.on_accepted([this] { log.push_back((1 / amount).to_string()); }),
              Button{"?OK", "", logs("ok")}, Button{"?CANCEL", "", [this] { window->close(); }}.cancels()});

  // The press first has to accept the 0. Its handler then divides 1 by 0 and throws, so ?OK never
  // logs.
  user.fill("?AMOUNT", "0");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("cero"));
  EXPECT_THAT(log, IsEmpty());

  // The cancel button does not wait for the field to be valid; otherwise unreadable text would
  // keep the user in the window.
  user.fill("?AMOUNT", "no es un número");
  user.key(keys::escape);
  EXPECT_FALSE(user.has_window());
}

TEST_F(WindowTest, AcceptAllVisitsEveryTabAndStopsAtAnEmptyRequiredField) {
  const auto note = [this] {
    log.push_back(window->accepting_all() && !(*window)["?AMOUNT"].touched() ? "passing" : "typed");
  };
  open(Column{Sheet{"?SHEET", Tab{"Uno", Entry{"?AMOUNT", "", amount}.on_accepted(note)},
                    Tab{"Dos", Entry{"?CODE", "", code}.required()}},
              Button{"?OK", "", [this] { log.push_back(window->accept_all() ? "all" : "stopped"); }}});

  user.fill("?AMOUNT", "3");
  user.press("?OK");
  EXPECT_EQ(user.shown("?SHEET"), "Dos");
  EXPECT_EQ(user.focused(), "?CODE");
  user.fill("?CODE", "A");
  user.press("?OK");
  // The first press accepts the typed 3 ("typed"), then accept_all() runs the handler again on an
  // untouched field ("passing") and ends at the empty ?CODE ("stopped"). With ?CODE filled, the
  // second press gives "passing" and "all".
  EXPECT_THAT(log, ElementsAre("typed", "passing", "stopped", "passing", "all"));
}

TEST_F(WindowTest, PostedEventsWaitForTheHandlerAndItsDialogsAndDieWithTheWindow) {
  // The event is posted before the message opens, so an empty log while the message stands shows
  // that a dialog does not let it through.
  const auto save = [this](bool closing) {
    window->post(logs("posted"));
    if (closing) window->close();
    window->session().message("Guardado");
    log.push_back("handler");
  };
  open(Column{Button{"?STAY", "", [=] { save(false); }}, Button{"?CLOSE", "", [=] { save(true); }}});

  user.press("?STAY");
  EXPECT_THAT(log, IsEmpty());
  user.answer();
  user.press("?CLOSE");
  user.answer();
  // ?STAY gives "handler", then "posted". ?CLOSE gives only "handler": its code runs on to the end
  // after close(), but the event that it posted is dropped.
  EXPECT_THAT(log, ElementsAre("handler", "posted", "handler"));
  EXPECT_FALSE(user.has_window());
}

TEST_F(WindowTest, KeysReachOnlyTheButtonsOfTheCurrentTab) {
  // Both buttons have F10 on purpose, so only the current tab can decide which one it presses.
  // Alt+M must likewise do nothing until Alt+D has turned to the second tab.
  open(Column{Sheet{"?SHEET", Tab{"&Uno", Button{"?A", "", logs("a")}.key(keys::f(10))},
                    Tab{"&Dos", Button{"?B", "", logs("b")}.key(keys::f(10)), Check{"?FLAG", "&Marca", flag}}}});

  user.key(keys::f(10));
  user.key(keys::alt('M'));
  EXPECT_FALSE(flag);
  user.key(keys::alt('D'));
  user.key(keys::f(10));
  user.key(keys::alt('M'));
  EXPECT_TRUE(flag);
  EXPECT_THAT(log, ElementsAre("a", "b"));
}

TEST_F(WindowTest, TypedAheadTextReachesTheNextWindow) {
  open(Column{Button{"?PICK", "", [this] {
                       // The text is handed over before the list window exists, and waits for the
                       // first field that can take it.
                       window->session().type_ahead("TOR");
                       Window list(window->session(), "Lista");
                       list.build(Column{Entry{"?SEARCH", "", code}.live()});
                       list.run();
                     }}});
  user.press("?PICK");
  EXPECT_EQ(user.shown("?SEARCH"), "TOR");
  EXPECT_EQ(code, "TOR");
}

TEST_F(WindowTest, ATimerTicksUntilItIsStopped) {
  open(Column{Display{"?AMOUNT", "", amount}}, [this] {
    window->set_timer(1, [this] {
      // From 10, five ticks reach 15. A tick after the stop would make the last check fail.
      if ((amount += 1) == 15) window->stop_timer();
    });
  });
  user.wait_until([this] { return user.shown("?AMOUNT") == "15,00"; });
  user.close();
  EXPECT_EQ(amount, 15);
}

// As the point of sale prepares its first scan: the window shows first, a key that comes meanwhile is taken before the
// next step, and the user is told of no step that fails.
TEST_F(WindowTest, IdleWorkWaitsForTheWindowAndGivesWayToInput) {
  open(Column{Button{"?OK", "", logs("pressed")}.key(keys::f(2))}, [this] {
    window->when_idle([this] {
      log.push_back(user.screen.front_window() ? "shown" : "hidden");
      // The key arrives while two steps are still waiting, so "pressed" must come before either of
      // them.
      user.screen.give_at_once({window->id(), input::KeyPress{keys::f(2)}});
    });
    // This failure shows no message and also discards the step behind it, hence no "dropped" in
    // the log.
    window->when_idle([] { throw Error("Falló"); });
    window->when_idle(logs("dropped"));
  });
  EXPECT_THAT(log, ElementsAre("shown", "pressed"));
  EXPECT_FALSE(user.has_message());
  user.press("?OK");
  EXPECT_THAT(log, ElementsAre("shown", "pressed", "pressed"));
}

TEST_F(WindowTest, ABusyThreadHoldsUpNoOther) {
  std::promise<void> other_ran;
  open(Column{Button{"?SLOW", "", [&, this] {
                       threads.start([&](Session&) { other_ran.set_value(); });
                       // Blocks this window's thread until the other procedure has run. If the
                       // threads had to take turns, the test would hang here instead of failing.
                       other_ran.get_future().wait();
                       log.push_back("done");
                     }}});
  user.press("?SLOW");
  EXPECT_THAT(log, ElementsAre("done"));
}

TEST_F(WindowTest, ATimerWhoseTickFailsStops) {
  // The tick fails at once. If the timer went on, a new message would stand in the way of closing
  // the window.
  open(Column{Display{"?AMOUNT", "", amount}}, [this] { window->set_timer(0, [] { throw Error("Falló"); }); });
  user.wait_until([this] { return user.has_message(); });
  user.answer();
  user.close();
  EXPECT_FALSE(user.has_window());
}

TEST_F(WindowTest, AKeyDoesNotPressAButtonThatTheTypedValueDisables) {
  open(Column{Entry{"?AMOUNT", "", amount},
              Button{"?OK", "", logs("ok")}.key(keys::f(2)).enabled_when([this] { return amount > 0; })});
  // The button is enabled while amount is 10. The key has to accept the 0 and ask the condition
  // again before it may press.
  user.fill("?AMOUNT", "0");
  user.key(keys::f(2));
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(WindowTest, ASecondConditionDoesNotShowWhatTheFirstHides) {
  // The conditions add up: false and true is hidden, whichever was given last.
  open(Column{Button{"?OK", ""}.visible_when([] { return false; }).visible_when([] { return true; })});
  EXPECT_FALSE(user.is_visible("?OK"));
}

}  // namespace
}  // namespace zelvor::ui
