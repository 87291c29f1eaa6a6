#pragma once

#include <functional>
#include <string>

#include "company.h"
#include "suite/data/application.h"
#include "suite/data/context.h"
#include "support/user/scripted_user.h"

namespace zelvor::bench {

// The program on a company, with a scripted user at the keyboard.
class Workstation {
 public:
  explicit Workstation(const Company& company);

  // Runs a procedure on a thread of its own, as a menu does, until it waits for the user.
  void start(std::function<void(suite::Context&)> procedure);
  // Throws Error if a window or a message is still open.
  void expect_no_window();

  testing::ScriptedUser user;

 private:
  suite::Application application_;
};

}  // namespace zelvor::bench
