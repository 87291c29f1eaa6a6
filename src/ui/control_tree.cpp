#include "ui/control_tree.h"

#include <algorithm>

#include "runtime/text.h"

namespace zelvor::ui {
namespace {

bool marks(const std::string& label, char32_t letter) {
  const std::string single = replace_all(label, "&&", "");
  const std::size_t mark = single.find('&');
  return mark != std::string::npos && equal_ignoring_case(left(single.substr(mark + 1), 1), to_utf8(letter));
}

}  // namespace

namespace {

// Handlers look controls up by name after every event, so the names are folded once. Most are plain ASCII, which is
// folded without the Unicode tables.
std::string folded(std::string_view name) {
  if (std::ranges::any_of(name, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return upper(name);
  std::string key(name);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

}  // namespace

ControlTree::ControlTree(Control root) : root_(std::move(root)) {
  enrol(root_, nullptr);
  for (Control* control : all_) {
    if (!control->name().empty()) by_name_.try_emplace(folded(control->name()), control);
  }
}

void ControlTree::enrol(Control& control, Control* parent) {
  control.id_ = static_cast<int>(all_.size());
  control.parent_ = parent;
  if (control.kind() == Kind::sheet && !control.children_.empty()) control.current_tab_ = &control.children_.front();
  all_.push_back(&control);
  for (Control& child : control.children_) enrol(child, &control);
}

Control* ControlTree::at(int id) const { return id >= 0 && id < std::ssize(all_) ? all_[id] : nullptr; }

Control* ControlTree::find(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto found = by_name_.find(folded(name));
  return found == by_name_.end() ? nullptr : found->second;
}

bool ControlTree::is_visible(const Control& control) {
  return !control.is_hidden() && (!control.parent_ || is_visible(*control.parent_));
}

bool ControlTree::is_reachable(const Control& control) {
  for (const Control* around = control.parent_; around; around = around->parent_) {
    if (around->kind() == Kind::tab && around->parent_->current_tab_ != around) return false;
  }
  return is_visible(control) && !control.is_disabled();
}

bool ControlTree::can_take_focus(const Control& control) {
  const Kind kind = control.kind();
  return (control.takes_value() || kind == Kind::button || kind == Kind::list || kind == Kind::sheet) &&
         is_reachable(control);
}

bool ControlTree::lies_within(const Control& control, const Control& container) {
  return &control == &container || (control.parent_ && lies_within(*control.parent_, container));
}

bool ControlTree::is_tab_stop(const Control& control) {
  // A memo that is only read still has to be scrolled.
  const bool only_shown = control.look().read_only && control.kind() != Kind::memo;
  return !control.skipped_ && !only_shown && can_take_focus(control);
}

std::vector<Control*> ControlTree::round_from(const Control* from, int step) const {
  const int count = static_cast<int>(all_.size());
  const int start = from ? from->id() : 0;
  std::vector<Control*> round;
  for (int away = 1; away <= count; ++away) round.push_back(all_[(start + step * away + count) % count]);
  return round;
}

Control* ControlTree::tab_stop(const Control* from, int step) const {
  for (Control* control : round_from(from, step)) {
    if (is_tab_stop(*control)) return control;
  }
  return nullptr;
}

Control* ControlTree::first_tab_stop_within(const Control& container) const {
  for (Control* control : all_) {
    if (control->kind() != Kind::sheet && lies_within(*control, container) && is_tab_stop(*control)) return control;
  }
  return nullptr;
}

std::vector<Control*> ControlTree::with_mnemonic(char32_t letter, const Control* from) const {
  std::vector<Control*> marked = round_from(from, 1);
  std::erase_if(marked, [&](const Control* control) {
    return !marks(control->look().label, letter) || !is_reachable(*control) ||
           !(control->kind() == Kind::tab || can_take_focus(*control));
  });
  return marked;
}

Control* ControlTree::neighbouring_tab(Control& sheet, int step) {
  const int count = static_cast<int>(sheet.children_.size());
  for (int away = 1; away <= count; ++away) {
    Control& tab = sheet.children_[(sheet.current_tab() + step * away + count) % count];
    if (!tab.is_hidden() && !tab.is_disabled()) return &tab;
  }
  return nullptr;
}

Control* ControlTree::sheet_for(Control* control) const {
  for (; control; control = control->parent_) {
    if (control->kind() == Kind::sheet) return control;
  }
  const auto first = std::ranges::find(all_, Kind::sheet, &Control::kind);
  return first == all_.end() ? nullptr : *first;
}

}  // namespace zelvor::ui
