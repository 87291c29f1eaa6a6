/*
 * Opens the calendar, the date range and the key prompts as started procedures, plays the user and
 * checks what each one answered. The fixtures stop the clock at a known moment, so buttons that
 * depend on today give fixed dates and the wait after a wrong key can be measured as the time the
 * clock moved. A dialog's result reaches the test's variables when its procedure ends, so they are
 * read after the window has closed.
 */
#include "sales/frame/calendar.h"
#include "sales/frame/date_range.h"
#include "sales/frame/key_prompts.h"
#include "sample_window.h"

namespace zelvor::testing {
namespace {

using suite::Context;
namespace keys = ui::keys;

class DateDialogs : public SampleWindowTest {
 protected:
  DateDialogs() { set_clock(Timestamp{Date(2026, 3, 15), Time(9, 0)}); }

  void open_calendar(Date date) {
    // The date is captured by value because the dialog is still waiting for the user after this
    // method has returned.
    start([=, this](Context& own) { picked = sales::calendar(own, "Calendario", date); });
  }
  void open_range() {
    start([this](Context& own) { sales::date_range(own, from, to); });
  }

  Date picked;
  Date from;
  Date to;
};

TEST_F(DateDialogs, CalendarLaysOutTheMonthAndAnswersTheDayPicked) {
  open_calendar(Date(2026, 8, 24));
  // 1 August 2026 is a Saturday and weeks start on Sunday, so the month begins at the seventh
  // button and day 31 falls on 7 + 30 = 37.
  EXPECT_FALSE(user.is_enabled("?BUTTON6"));
  EXPECT_EQ(user.shown("?BUTTON7"), "1");
  EXPECT_EQ(user.shown("?BUTTON37"), "31");
  user.key(keys::down);
  // The first press moves a week, from 24 to 31. The second would leave August, and the day stays
  // at 31.
  user.key(keys::down);
  user.key(keys::enter);
  EXPECT_EQ(picked, Date(2026, 8, 31));

  open_calendar(Date(2024, 1, 10));
  // Going back from January ends in December of the same year, 2024, and neither the refused month
  // 13 nor the refused year 1800 gets into the date picked.
  user.press("?PREVMONTH");
  user.type("?LOC:MONTH", "13");
  EXPECT_EQ(user.answer(), "Month should be between 1 to 12");
  user.type("?LOC:YEAR", "1800");
  EXPECT_EQ(user.answer(), "Year should be between 1801 to 2099");
  user.press("25");
  EXPECT_EQ(picked, Date(2024, 12, 25));
}

TEST_F(DateDialogs, CalendarClosedWithoutAPickKeepsTheDate) {
  open_calendar(Date(2020, 5, 6));
  user.press("?NEXTYEAR");
  user.close();
  EXPECT_EQ(picked, Date(2020, 5, 6));
  open_calendar({});
  user.close();
  EXPECT_EQ(picked, Date());
  // ?CLOSE answers today when no date was given, unlike closing the window, which leaves the date
  // empty.
  open_calendar({});
  user.press("?CLOSE");
  EXPECT_EQ(picked, today());
}

TEST_F(DateDialogs, DateFieldOpensTheCalendarOnWhatWasJustTyped) {
  open_sample();
  user.fill("?LOC:FECHA", "10/07/2025");
  // The calendar must open on July 2025, read from the text just filled in; otherwise the 9 would
  // belong to another month.
  user.key(keys::f(3));
  user.press("9");
  EXPECT_EQ(user.shown("?LOC:FECHA"), "09/07/2025");
  EXPECT_EQ(user.focused(), "?LOC:FECHA");
}

TEST_F(DateDialogs, RangeButtonsGoFromTheStartDate) {
  // The steps run in one dialog, so each starts from the range before it: "Año Anterior" leaves
  // 01/01/2025, and "Mes Anterior" then gives December 2024. The "Actual" buttons go back to the
  // clock's March and 2026 instead.
  const std::pair<const char*, Texts> steps[] = {
      {"Mes Siguientre", {"01/04/2026", "30/04/2026"}}, {"Mes Actual", {"01/03/2026", "31/03/2026"}},
      {"Mes Anterior", {"01/02/2026", "28/02/2026"}},   {"Año Anterior", {"01/01/2025", "31/12/2025"}},
      {"Mes Anterior", {"01/12/2024", "31/12/2024"}},   {"Año Siguiente", {"01/01/2025", "31/12/2025"}},
      {"Año Actual", {"01/01/2026", "31/12/2026"}},
  };
  open_range();
  for (const auto& [button, range] : steps) {
    user.press(button);
    EXPECT_EQ((Texts{user.shown("?GLO:FECHA_DESDE"), user.shown("?GLO:FECHA_HASTA")}), range) << button;
  }
  user.press("?OKBUTTON");
  EXPECT_EQ(response(), suite::RequestCompleted);
  EXPECT_EQ(to, Date(2026, 12, 31));
}

TEST_F(DateDialogs, InvertedRangeIsRefusedAndLeavingChangesNothing) {
  // The end date is 9 May, so typing 10 May as the start inverts the range by a single day.
  from = to = Date(2026, 5, 9);
  open_range();
  user.type("?GLO:FECHA_DESDE", "10/05/2026");
  user.press("?OKBUTTON");
  EXPECT_EQ(user.answer(), "Rango de Fechas no Válido !");
  user.close();
  EXPECT_EQ(response(), suite::RequestCancelled);
  // The refused 10 May was only in the window; the caller's date is untouched after cancelling.
  EXPECT_EQ(from, Date(2026, 5, 9));
}

class KeyPrompts : public ProgramTest {
 protected:
  KeyPrompts() { set_clock(stopped_at); }

  // Seconds that the clock moved on.
  static int waited(Timestamp from) {
    const Timestamp to = now();
    // Times count hundredths of a second, and the days make up for a midnight in between: from
    // 23:59:50 to 00:00:06 is 86,400 - 86,384 = 16 seconds.
    return (to.date - from.date) * 86'400 + (to.time.number() - from.time.number()) / 100;
  }

  const Timestamp stopped_at{Date(2026, 3, 15), Time(23, 59, 0)};
};

TEST_F(KeyPrompts, GiveOneAttemptAtTheExactKey) {
  // Trailing blanks do not count, but leading ones and the case of letters do. An empty key
  // refuses even an empty entry, and a key of 23 characters is matched by its first 20.
  const struct {
    std::string key;
    const char* typed;
    std::string message;
  } cases[] = {
      {"Llave", "Llave  ", ""},
      {"Llave", "llave", "Atención: Clave Inválida"},
      {"Llave", " Llave", "Atención: Clave Inválida"},
      {"", "", "Clave Inválida"},
      {"12345678901234567890abc", "12345678901234567890", ""},
  };
  for (const auto& it : cases) {
    bool accepted = false;
    start([&](Context& own) { accepted = sales::valido_password(own, it.key); });
    user.scan(it.typed);
    EXPECT_EQ(user.has_message() ? user.answer() : "", it.message);
    EXPECT_EQ(accepted, it.message.empty()) << it.typed;
    // The prompt closes after one entry, right or wrong; a window left open would upset the next
    // case.
    ASSERT_FALSE(user.has_window());
  }
}

TEST_F(KeyPrompts, EachWrongKeyInARowWaitsLongerForItsAnswerUntilARightOne) {
  // The wait doubles from 1 to 16 seconds and stops at 30. An empty entry neither waits nor
  // counts, so "c" follows "b" with 4, and the right key starts the count again, so "h" waits 1.
  const struct {
    const char* typed;
    int seconds;
  } cases[] = {
      {"a", 1}, {"b", 2}, {"", 0}, {"c", 4}, {"d", 8}, {"e", 16}, {"f", 30}, {"g", 30}, {"Llave", 0}, {"h", 1},
  };
  for (const auto& it : cases) {
    const Timestamp before = now();
    start([&](Context& own) { sales::valido_password(own, "Llave"); });
    user.scan(it.typed);
    if (user.has_message()) user.answer();
    EXPECT_EQ(waited(before), it.seconds) << it.typed;
  }
  // The waits add up to 92 seconds from 23:59:00, so this also covers a wait that runs past
  // midnight.
  EXPECT_EQ(now().date, stopped_at.date + 1);
}

// The program opened again, by the same user, goes on from the count of wrong keys where it was; another user's is
// their own.
TEST_F(KeyPrompts, TheWaitAfterWrongKeysOutlastsARestart) {
  const struct {
    int as_user;
    const char* typed;
    int seconds;
  } cases[] = {{1, "a", 1}, {1, "b", 2}, {1, "c", 4}, {2, "x", 1}, {1, "d", 8}, {1, "Llave", 0}, {1, "e", 1}};
  // User 2's wrong key comes between user 1's third and fourth and waits 1 second, while user 1
  // goes on to 8.
  for (const auto& it : cases) {
    restart(it.as_user);
    const Timestamp before = now();
    start([&](Context& own) { sales::valido_password(own, "Llave"); });
    user.scan(it.typed);
    if (user.has_message()) user.answer();
    EXPECT_EQ(waited(before), it.seconds) << it.typed;
  }
  // User 1 ends at 1 because the right key cleared the count before "e" was typed.
  EXPECT_EQ(db.rows("select id_usuario, valor from seg_usuarios_var where nombre_variable = 'Erradas' order by 1"),
            (Rows{{"1", "1"}, {"2", "1"}}));
}

TEST_F(KeyPrompts, CancellingRefusesWhateverWasTypedOrAcceptedBefore) {
  db.set_parameter("K_val_anula", "Llave");
  std::vector<bool> answers;
  start([&](Context& own) {
    // Both prompts share one context, so the flag that the first sets is still true when the
    // second opens. Cancelling has to turn it off, even with the right key typed.
    for (int prompt = 0; prompt < 2; ++prompt) {
      sales::ingreso_password(own);
      answers.push_back(own.handover.debug);
    }
  });
  EXPECT_TRUE(user.control("?LOC:CLAVE").look.masked);
  user.scan("Llave");
  user.type("?LOC:CLAVE", "Llave");
  user.press("?CANCEL");
  EXPECT_EQ(answers, (std::vector{true, false}));
}

}  // namespace
}  // namespace zelvor::testing
