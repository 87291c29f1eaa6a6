#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/control.h"

namespace zelvor::ui {

// The controls of one window in reading order, and what follows from their nesting: which of them the user can see
// and reach, and in which order.
class ControlTree {
 public:
  explicit ControlTree(Control root);
  ControlTree(const ControlTree&) = delete;

  const std::vector<Control*>& all() const { return all_; }
  // Null when there is none.
  Control* at(int id) const;
  // Without regard to case.
  Control* find(std::string_view name) const;

  // Neither it nor anything around it is hidden. It may lie on a tab that is not the current one.
  static bool is_visible(const Control& control);
  // Visible, on the current tabs, and enabled. For a tab: it can be chosen.
  static bool is_reachable(const Control& control);
  static bool can_take_focus(const Control& control);
  static bool lies_within(const Control& control, const Control& container);

  // The tab stop `step` (1 or -1) away from a control, wrapping round; from null, the first or last.
  Control* tab_stop(const Control* from, int step) const;
  Control* first_tab_stop_within(const Control& container) const;
  // The reachable controls whose label marks that letter, starting after `from`.
  std::vector<Control*> with_mnemonic(char32_t letter, const Control* from) const;
  // The nearest tab of the sheet that can be chosen, `step` (1 or -1) away from the current one.
  static Control* neighbouring_tab(Control& sheet, int step);
  // The sheet around a control, or else the window's first.
  Control* sheet_for(Control* control) const;

 private:
  void enrol(Control& control, Control* parent);
  // Every control once, starting `step` away from `from`.
  std::vector<Control*> round_from(const Control* from, int step) const;
  static bool is_tab_stop(const Control& control);

  Control root_;
  std::vector<Control*> all_;
  // By name, without regard to case: the first control of each.
  std::unordered_map<std::string, Control*> by_name_;
};

}  // namespace zelvor::ui
