#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "suite/data/application.h"
#include "suite/data/context.h"
#include "support/database/test_database.h"
#include "support/user/scripted_user.h"

namespace zelvor::testing {

// The program as a workstation runs it, on a company of its own, with a scripted user at the keyboard: user 1, in
// branch 1. A message left unanswered fails the test, and so do a failed statement and a transaction that is open
// while the program waits for the user.
class ProgramTest : public ::testing::Test {
 protected:
  explicit ProgramTest(Contents contents = Contents::base);
  ~ProgramTest() override;

  // Runs a procedure on a thread of its own, until it ends or waits for the user.
  void start(std::function<void(suite::Context&)> procedure);
  // The same for an exported procedure of `catalogue`.
  void open(const std::string& name, const Values& arguments = {});
  // What the procedure that ended last left in GLOBALRESPONSE.
  suite::Response response() const { return response_; }

  // For calling, from the test itself, routines that open no window. What they print is in user.screen.printed().
  suite::Context& context();

  // Started at first use, so a test sets parameters, `catalogue` and `settings` first.
  suite::Application& application();
  // Ends the program. The next use starts it again, as that user, with the same database and files.
  void restart(int as_user = 1);
  // The workstation's own folder, removed with the test.
  std::string folder() const;

  TestDatabase db;
  ScriptedUser user;
  suite::Catalogue catalogue;
  // By "Section.Key".
  std::map<std::string, std::string> settings;

 private:
  struct OwnThread;

  int user_number_ = 1;
  suite::Response response_ = suite::NoResponse;
  std::unique_ptr<suite::Application> application_;
  std::unique_ptr<OwnThread> own_thread_;
};

}  // namespace zelvor::testing
