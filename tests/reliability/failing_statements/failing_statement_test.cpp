/*
 * Runs an operation once undisturbed to record its statements, messages, prints and the successive
 * states of the books, then repeats it from the same database image with a failure set up and
 * judges the result against that record. The recording must come first, since the loop, the judges
 * and lose_answer_of_commit all read it. Books equal to the first recorded stage mean that nothing
 * was stored, and a second press must then give the undisturbed result. Other books must equal a
 * later stage, or half of a write was kept.
 */
#include "failing_statement_test.h"

#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "support/audit/audit.h"

namespace zelvor::testing {
namespace {

// The whole label is compared, its ampersand included, so an answer listed for an operation must
// be spelled exactly as its button is.
bool offers(const ui::WindowState& box, const std::string& button) {
  return std::ranges::any_of(box.controls,
                             [&](const ui::ControlState& control) { return control.look.label == button; });
}

}  // namespace

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// With the clock stopped, two runs store the same rows.
FailingStatementTest::FailingStatementTest() { set_clock(Timestamp{Date(2026, 3, 10), Time(9, 30)}); }

void FailingStatementTest::fail_each_statement(Operation operation) {
  // If the undisturbed run fails, this returns at once; the two cases below would otherwise work
  // without a complete record.
  ASSERT_NO_FATAL_FAILURE(for_each_statement(std::move(operation), "Statement", [this](int number) {
    db.fail_statement(number);
    attempt_and_judge();
  }));

  {
    SCOPED_TRACE("The connection is lost before the commit arrives");
    start_afresh();
    db.fail_when([](std::string_view statement) { return statement == "commit"; }, TestDatabase::Kind::connection_lost);
    attempt_and_judge();
  }
  lose_answer_of_commit();
}

void FailingStatementTest::stop_server_before_each_statement(Operation operation) {
  for_each_statement(std::move(operation), "Server stopped before statement", [this](int number) {
    // The count starts at 0 for each number, and the comparison is >= because a stopped server
    // stays stopped: with number 3, two statements pass and everything from the third on fails.
    db.fail_when([number, count = 0](std::string_view) mutable { return ++count >= number; },
                 TestDatabase::Kind::connection_lost);
    judge_after_stop(attempt_while_stopped());
  });
}

void FailingStatementTest::for_each_statement(Operation operation, std::string_view words,
                                              const std::function<void(int number)>& disturb) {
  operation_ = std::move(operation);
  restart();
  // The image is taken once, after the test's own setup and before the first run, so whatever the
  // test stored beforehand is there again in each repetition.
  image_ = db.image();
  ASSERT_NO_FATAL_FAILURE(run_undisturbed());

  // The loop ends at the first statement that fails the test, as EXPECT alone would let it go on
  // and repeat much the same report for the rest.
  for (int number = 1; number <= std::ssize(statements_) && !HasFailure(); ++number) {
    SCOPED_TRACE(concat(words, " ", number, " of ", statements_.size(), ": ", statements_[number - 1]));
    start_afresh();
    disturb(number);
  }
}

Texts FailingStatementTest::attempt_while_stopped() {
  user.press(operation_.button);
  Texts messages;
  std::size_t asked = 0;
  // A program that kept asking while the server is down would never end.
  for (int shown = 0; user.has_message() && shown < 12; ++shown) {
    if (offers(user.window(), "&Reintentar")) {
      // The server must be back before the answer is given, or the retry would meet the same
      // failure.
      db.stop_failing();
      messages.push_back(user.answer("Reintentar"));
    } else {
      // An answer is used up only when its button is offered, so an error box that comes in
      // between does not shift the later answers.
      const bool is_question = asked < operation_.answers.size() && offers(user.window(), operation_.answers[asked]);
      messages.push_back(is_question ? user.answer(operation_.answers[asked++]) : user.answer());
    }
  }
  EXPECT_FALSE(user.has_message()) << "Still asking: " << user.message();
  // If no box offered a retry, the server is still stopped here, and the judging that follows has
  // to read the books.
  db.stop_failing();
  return messages;
}

void FailingStatementTest::judge_after_stop(const Texts& messages) {
  const BookRows books = all_books(db);
  EXPECT_TRUE(std::ranges::count(stages_, books) > 0) << "Half of a write was stored";
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
  // "Not yet known whether it was stored" is no assurance either way.
  const auto assures = [this](const std::string& text) {
    return text.find(operation_.assurance) != text.npos && text.find("no se sabe") == text.npos;
  };
  const bool told_stored = std::ranges::any_of(messages, assures);
  if (books != stages_.front()) {
    // Every failure that the clerk is told of says that it is stored.
    for (const std::string& text : messages) {
      EXPECT_TRUE(assures(text) || std::ranges::count(usual_messages_, text) > 0)
          << "Stored, and the clerk was told of a failure alone: " << text;
    }
    // A form that is done with may close; what stays open between operations may not.
    EXPECT_TRUE(operation_.closes_window || user.has_window()) << join(messages, "\n");
    return;
  }
  EXPECT_FALSE(told_stored) << join(messages, "\n");
  EXPECT_NE(messages, usual_messages_) << "The clerk was not told";
  // This one is an ASSERT because the next line reads the window, and try_again presses a button
  // in it.
  ASSERT_TRUE(user.has_window()) << "The window closed by itself:\n" << join(messages, "\n");
  EXPECT_EQ(user.window().id, window_) << "The window closed by itself:\n" << join(messages, "\n");
  try_again();
}

// A form finds out by itself. A window that stays open may leave that to a second try, which must change nothing, or
// show that nothing is left to do.
void FailingStatementTest::lose_answer_of_commit() {
  SCOPED_TRACE("The answer to the commit is lost");
  start_afresh();
  db.lose_answer_of_commit();
  const Texts messages = attempt();
  EXPECT_TRUE(db.stop_failing());
  if (operation_.closes_window) {
    EXPECT_EQ(messages, usual_messages_);
    EXPECT_FALSE(user.has_window());
  } else if (user.has_window() && user.window().id == window_ && user.is_enabled(operation_.button)) {
    attempt();
  }
  // A second press that stored the operation twice would show here as a difference from the
  // undisturbed books.
  EXPECT_EQ(all_books(db), stages_.back());
}

void FailingStatementTest::start_afresh() {
  restart();
  db.restore(image_);
  operation_.prepare();
  // Both values are read after prepare, so what it opens or prints is not counted as the
  // operation's own.
  window_ = user.window().id;
  printed_before_ = user.screen.printed().size();
}

Texts FailingStatementTest::attempt() {
  user.press(operation_.button);
  Texts messages;
  // The answers go to questions; a failure that comes first has only its own button.
  std::size_t asked = 0;
  while (user.has_message()) {
    const bool is_question = asked < operation_.answers.size() && offers(user.window(), operation_.answers[asked]);
    messages.push_back(is_question ? user.answer(operation_.answers[asked++]) : user.answer());
  }
  return messages;
}

void FailingStatementTest::run_undisturbed() {
  start_afresh();
  const auto note_stage = [this] {
    // Equal neighbours are kept once, so a new stage appears only when the books have changed.
    if (BookRows books = all_books(db); stages_.empty() || books != stages_.back()) stages_.push_back(std::move(books));
  };
  // The predicate only listens and fails nothing. It sees the books before each statement, so the
  // effect of a commit is noted at the next one, and that of the last commit by the call after
  // stop_failing.
  db.fail_when([&](std::string_view statement) {
    statements_.emplace_back(statement);
    note_stage();
    return false;
  });
  usual_messages_ = attempt();
  db.stop_failing();
  note_stage();
  usual_prints_ = user.screen.printed().size() - printed_before_;
  usual_window_left_ = user.has_window();

  RecordProperty("statements", static_cast<int>(statements_.size()));
  ASSERT_THAT(statements_, Contains("commit")) << join(usual_messages_, "\n");
  ASSERT_GT(stages_.size(), 1U);
  ASSERT_THAT(audit_books(db.sql), IsEmpty());
}

void FailingStatementTest::attempt_and_judge() {
  const Texts messages = attempt();
  EXPECT_TRUE(db.stop_failing());
  if (const BookRows books = all_books(db); books != stages_.front()) return judge_stored(messages, books);

  const auto is_usual = [this](const std::string& text) { return std::ranges::count(usual_messages_, text) > 0; };
  // all_of is true of an empty list, so a failure that shows no message at all is caught here too.
  EXPECT_FALSE(std::ranges::all_of(messages, is_usual)) << "The clerk was not told";
  EXPECT_THAT(messages, Not(Contains(HasSubstr(operation_.assurance))));
  EXPECT_EQ(user.window().id, window_);
  EXPECT_EQ(user.screen.printed().size(), printed_before_);
  try_again();
}

void FailingStatementTest::judge_stored(const Texts& messages, const BookRows& books) {
  EXPECT_TRUE(std::ranges::count(stages_, books) > 0) << "Half of a write was stored";
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
  EXPECT_EQ(user.has_window(), !operation_.closes_window);
  EXPECT_NE(messages, usual_messages_) << "The failure went unnoticed";
  EXPECT_THAT(messages, Contains(HasSubstr(operation_.assurance)));
}

// The button is pressed in the same window without preparing it again. The prints are still
// counted from printed_before_, so the failed attempt and this one together may print only what
// one run prints.
void FailingStatementTest::try_again() {
  EXPECT_EQ(attempt(), usual_messages_);
  EXPECT_EQ(all_books(db), stages_.back());
  EXPECT_EQ(user.has_window(), usual_window_left_);
  EXPECT_EQ(user.screen.printed().size() - printed_before_, usual_prints_);
}

}  // namespace zelvor::testing
