#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/user/scripted_user.h"
#include "ui/layout.h"
#include "ui/procedure_threads.h"
#include "ui/window.h"

namespace zelvor::ui {

// One window on a procedure thread. Its handlers write what they did into `log`.
class WindowFixture : public ::testing::Test {
 protected:
  // The threads end before the variables that their windows show.
  void TearDown() override { threads.quit(); }

  void open(const Layout& layout, const Handler& init = {}) {
    threads.start([=, this](Session& session) {
      Window own(session, "Prueba");
      window = &own;
      own.build(layout);
      if (init) init();
      own.run();
    });
    user.screen.wait_until_idle();
  }

  Handler logs(std::string entry) {
    return [this, entry] { log.push_back(entry); };
  }

  testing::ScriptedUser user;
  ProcedureThreads threads{user.screen};
  Window* window = nullptr;
  testing::Texts log;
};

}  // namespace zelvor::ui
