#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/faults/failing_statements.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::testing {

// Something that a clerk stores with one press of a button.
struct Operation {
  // Opens the window and fills it in, storing nothing.
  std::function<void()> prepare;
  std::string button = "?OK";
  // The answers to its first questions, in turn; the others get their default answer.
  std::vector<std::string> answers;
  // Once it is stored, a failure must come with these words, or the clerk would do it all again.
  std::string assurance;
  bool closes_window = true;
};

// Makes the statements of an operation fail in turn, through its real window and each time from the same books.
//
// Before the commit nothing may be stored, the clerk must be told, and pressing the button again must leave the very
// books that an undisturbed run leaves. After it the voucher must be whole, and the clerk must know.
class FailingStatementTest : public InvoicingTest {
 protected:
  FailingStatementTest();

  void fail_each_statement(Operation operation);
  // The server stops before each statement in turn of the operation and of what follows it, up to the idle window, and
  // is back once the clerk has been told, or is asked to retry. The clerk must be told that what was stored is stored
  // and that what was not is not, and no window may close by itself: one that stored nothing stores it at the next
  // press, once, and one that the operation leaves open (`closes_window` false) stays open.
  void stop_server_before_each_statement(Operation operation);

 private:
  // Runs the operation undisturbed, and then, from the same books, once disturbed at each of its statements in turn.
  void for_each_statement(Operation operation, std::string_view words, const std::function<void(int number)>& disturb);
  void start_afresh();
  // Presses the button, gives every message its default answer, and answers their texts.
  Texts attempt();
  void run_undisturbed();
  // Makes an attempt with the failure that was set up.
  void attempt_and_judge();
  void judge_stored(const Texts& messages, const BookRows& books);
  void try_again();
  // Presses the button with the server stopped, and brings it back at the first offer to retry.
  Texts attempt_while_stopped();
  void judge_after_stop(const Texts& messages);
  void lose_answer_of_commit();

  Operation operation_;
  std::string image_;
  int window_ = 0;
  std::size_t printed_before_ = 0;

  // Of the undisturbed run.
  Texts statements_;
  Texts usual_messages_;
  std::size_t usual_prints_ = 0;
  // The window that the operation leaves open, if any: its form's, or one that its form opens then (a receipt).
  bool usual_window_left_ = false;
  // Before it, and after each of its commits.
  std::vector<BookRows> stages_;
};

}  // namespace zelvor::testing
