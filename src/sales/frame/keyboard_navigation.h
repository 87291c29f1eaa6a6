#pragma once

#include <string>
#include <vector>

#include "ui/window.h"

namespace zelvor::sales {

// Going forward from one control leads to the other, and going back from that one returns, whatever the tab order.
struct TabStop {
  std::string from;
  std::string to;
};

// Enter and the arrow keys move the focus as Tab and Shift+Tab do, wherever the control has no use for them.
void navigate_by_keyboard(ui::Window& window, std::vector<TabStop> stops = {});

}  // namespace zelvor::sales
