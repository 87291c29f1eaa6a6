/*
 * Finds a menu entry by its visible words and starts its procedure as the menu would, then passes
 * keys to the simulated user one by one. The fixture fills the catalogue on construction, so
 * menu() can search it from a test's first line.
 */
#include "clerk_test.h"

#include <string>

#include "host/module.h"

namespace zelvor::testing {
namespace {

std::string without_marks(std::string_view text) {
  std::string plain;
  for (const char each : text) {
    if (each != '&') plain += each;
  }
  return plain;
}

}  // namespace

ClerkTest::ClerkTest() : ProgramTest(Contents::demonstration) { zelvor_exports(catalogue); }

void ClerkTest::menu(std::string_view area, std::string_view entry) {
  for (const suite::Procedure& procedure : catalogue.procedures()) {
    if (without_marks(procedure.menu.area) == area && without_marks(procedure.menu.text) == entry) {
      start([&procedure](suite::Context& context) { host::run_from_menu(procedure, context); });
      return;
    }
  }
  // Records a failure without stopping the test, so the steps after it still run.
  ADD_FAILURE() << "no entry " << entry << " in the menu " << area;
}

void ClerkTest::keys(std::initializer_list<ui::Key> keys) {
  for (const ui::Key key : keys) user.key(key);
}

void ClerkTest::keys(ui::Key key, int times) {
  for (int time = 0; time < times; ++time) user.key(key);
}

}  // namespace zelvor::testing
