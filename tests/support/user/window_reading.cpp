/*
 * Answers questions about a window state by following each control's parent id, which is also an
 * index into window.controls; a negative id stands above the outermost controls.
 */
#include "support/user/window_reading.h"

#include <algorithm>

namespace zelvor::testing {

namespace input = ui::input;
using ui::ControlState;
using ui::Kind;
using ui::WindowState;

bool is_shown(const WindowState& window, int id) {
  return id < 0 || (!window.controls[id].look.hidden && is_shown(window, window.controls[id].parent));
}

std::vector<int> children_of(const WindowState& window, int parent) {
  std::vector<int> children;
  for (const ControlState& control : window.controls) {
    if (control.parent == parent) children.push_back(control.id);
  }
  return children;
}

std::vector<input::Choose> tabs_to_open(const WindowState& window, int control) {
  std::vector<input::Choose> tabs;
  for (int id = control; id > 0; id = window.controls[id].parent) {
    if (window.controls[id].kind != Kind::tab) continue;
    const ControlState& sheet = window.controls[window.controls[id].parent];
    const std::vector<int> siblings = children_of(window, sheet.id);
    const int index = static_cast<int>(std::ranges::find(siblings, id) - siblings.begin());
    // The sheet's value is the position of its open tab among its children. The walk goes
    // outwards, so each tab is put in front: one at position 2 in a sheet with value 0 adds
    // {sheet.id, 2}.
    if (sheet.value != index) tabs.insert(tabs.begin(), {sheet.id, index});
  }
  return tabs;
}

}  // namespace zelvor::testing
