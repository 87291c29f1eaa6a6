#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/module.h"
#include "suite/data/catalogue.h"
#include "support/program/program_test.h"

namespace zelvor::testing {

// The demonstration company, whose windows the clerk opens from the main window's menus.
class MenuTest : public ProgramTest {
 protected:
  MenuTest() : ProgramTest(suite::Contents::demonstration) { zelvor_exports(catalogue); }

  // As the main window starts the menu entry of that exported procedure.
  void menu(const std::string& name) {
    const suite::Procedure* procedure = catalogue.find(name);
    ASSERT_NE(procedure, nullptr) << name;
    start([procedure](suite::Context& context) { host::run_from_menu(*procedure, context); });
  }
};

}  // namespace zelvor::testing
