/*
 * Installs a key filter on the window that turns Enter, Tab and the arrow keys into focus moves.
 * step_of() decides from the key and the kind of control whether to move and which way. A pair
 * given as a TabStop then takes precedence over the window's own order.
 */
#include "sales/frame/keyboard_navigation.h"

#include "runtime/text.h"
#include "ui/control_tree.h"

namespace zelvor::sales {
namespace {

namespace keys = ui::keys;
using ui::Kind;

// 1 forward, -1 back, 0 when the key does not lead out of such a control.
int step_of(ui::Key key, Kind kind) {
  const bool both_ways = kind == Kind::button || kind == Kind::check;
  if (key == keys::tab || key == keys::shift(keys::tab)) return key.shift ? -1 : 1;
  // Enter keeps its own use on a button and in a memo.
  if (key == keys::enter) return kind != Kind::button && kind != Kind::memo ? 1 : 0;
  if ((key == keys::down || key == keys::up) && (both_ways || kind == Kind::entry)) return key == keys::down ? 1 : -1;
  if ((key == keys::right || key == keys::left) && (both_ways || kind == Kind::list)) {
    return key == keys::right ? 1 : -1;
  }
  return 0;
}

ui::Control* paired_control(const ui::Window& window, const std::vector<TabStop>& stops, int step) {
  for (const TabStop& stop : stops) {
    if (!equal_ignoring_case(step > 0 ? stop.from : stop.to, window.focus()->name())) continue;
    ui::Control& other = window[step > 0 ? stop.to : stop.from];
    // The first matching stop decides. If its partner is hidden or disabled, the null answer makes
    // the caller fall back on the ordinary order.
    return ui::ControlTree::is_visible(other) && !other.is_disabled() ? &other : nullptr;
  }
  return nullptr;
}

}  // namespace

void navigate_by_keyboard(ui::Window& window, std::vector<TabStop> stops) {
  window.key_filter = [&window, stops = std::move(stops), earlier = window.key_filter](ui::Key key) {
    // A filter installed before this one is asked first, and a key it takes goes no further.
    if (earlier && earlier(key)) return true;
    const ui::Control* from = window.focus();
    const int step = from ? step_of(key, from->kind()) : 0;
    if (step == 0) return false;
    if (ui::Control* paired = paired_control(window, stops, step)) {
      // Accepting the field may refuse its value or move the focus elsewhere; the jump is made
      // only if neither happened.
      if (window.accept_focused() && window.focus() == from) window.select(*paired);
    } else {
      window.move_focus(step);
    }
    return true;
  };
}

}  // namespace zelvor::sales
