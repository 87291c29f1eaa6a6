#pragma once

#include <vector>

#include "ui/screen.h"

// What a user can tell from looking at a window. Controls are known by their ids.
namespace zelvor::testing {

// Neither it nor anything around it is hidden. It may lie on another tab.
bool is_shown(const ui::WindowState& window, int id);
std::vector<int> children_of(const ui::WindowState& window, int parent);
// The choices that bring a control into view, the outermost first; none when it is in view.
std::vector<ui::input::Choose> tabs_to_open(const ui::WindowState& window, int control);

}  // namespace zelvor::testing
