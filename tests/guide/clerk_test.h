#pragma once

#include <initializer_list>
#include <string_view>

#include "support/program/program_test.h"
#include "ui/keys.h"

namespace zelvor::testing {

// The clerk's guide in docs/guia, followed on a fresh demonstration company: each task starts at the menu entry
// that the guide names and goes on only by the keys that it names.
class ClerkTest : public ProgramTest {
 protected:
  ClerkTest();

  // The menu and its entry as the main window shows them, without their marked letters.
  void menu(std::string_view area, std::string_view entry);
  void keys(std::initializer_list<ui::Key> keys);
  // The same key, so many times.
  void keys(ui::Key key, int times);
  // Into the field that has the focus, which keeps it.
  void type(std::string_view text) { user.fill(user.focused(), text); }
};

}  // namespace zelvor::testing
