#include "ui/window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "runtime/errors.h"
#include "runtime/scoped_value.h"
#include "ui/control_tree.h"
#include "ui/list.h"
#include "ui/screen.h"

namespace zelvor::ui {
namespace {

std::atomic<int> last_window_id = 0;

template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

std::int64_t steady_milliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool is_typed_into(const Control& control) { return control.kind() == Kind::entry || control.kind() == Kind::memo; }

int arrow_step(Key key) {
  if (key == keys::down || key == keys::right) return 1;
  return key == keys::up || key == keys::left ? -1 : 0;
}

}  // namespace

Window::Window(Session& session, std::string given_title)
    : title(std::move(given_title)), session_(session), id_(++last_window_id) {}

Window::~Window() = default;

void Window::build(Control layout) {
  tree_ = std::make_unique<ControlTree>(std::move(layout));
  for (Control* control : controls()) {
    if (control->list_) control->list_->attach(*this, *control);
  }
}

Control& Window::operator[](std::string_view name) const {
  Control* control = find(name);
  if (!control) throw std::logic_error("no control " + std::string(name) + " in \"" + title + '"');
  return *control;
}

Control* Window::find(std::string_view name) const { return tree_->find(name); }

const std::vector<Control*>& Window::controls() const { return tree_->all(); }

// The event loop

void Window::run() {
  if (closing_) return;
  const Session::OnTop on_top(session_, *this);
  if (!std::exchange(settled_before_showing_, false)) guarded([this] { settle(); });
  if (!is_message_ && !session_.typed_ahead_.empty()) {
    post([this, text = std::exchange(session_.typed_ahead_, {})] {
      if (!focus_ || !is_typed_into(*focus_)) return;
      discard_draft();
      take_edit(*focus_, text);
    });
  }
  while (!closing_) {
    if (!is_message_) session_.show_postponed_messages();
    if (!posted_.empty()) {
      const Handler event = std::move(posted_.front());
      posted_.pop_front();
      handle(event);
    } else if (const std::optional<Input> input =
                   idle_work_.empty() ? session_.next_input(milliseconds_to_tick()) : session_.next_input(0, true)) {
      take(*input);
    } else if (!idle_work_.empty() && milliseconds_to_tick() != 0) {
      work_while_idle();
    } else {
      next_tick_ = steady_milliseconds() + tick_interval_;
      handle([this] { take_tick(); });
    }
  }
}

void Window::settle_before_showing() {
  // Once, even when it fails.
  settled_before_showing_ = true;
  settle();
}

void Window::display() {
  if (!session_.windows_.empty() && session_.windows_.back() == this) session_.show_top_window();
}

void Window::handle(const Handler& event) {
  focus_chosen_ = false;
  guarded(event);
  last_key_ = {};
  if (!closing_) guarded([this] { settle(); });
}

void Window::guarded(const Handler& step) {
  try {
    step();
  } catch (const std::exception& error) {
    session_.show_error(error);
  }
}

void Window::settle() {
  for (Control* control : controls()) {
    if (control->current_tab_ && control->current_tab_->is_hidden()) {
      if (Control* tab = ControlTree::neighbouring_tab(*control, 1)) open_tab(*tab);
    }
  }
  for (Control* control : controls()) {
    if (control->list_) control->list_->refresh();
  }
  if (after_event) after_event();
  if (!focus_) {
    set_focus(tree_->first_tab_stop_within(*controls().front()));
  } else if (!ControlTree::can_take_focus(*focus_)) {
    set_focus(tree_->tab_stop(focus_, 1));
  }
}

void Window::post_accepted(std::string_view name) {
  post([this, &control = (*this)[name]] { accept(control, false); });
}

void Window::set_timer(int milliseconds, Handler tick) {
  tick_ = std::move(tick);
  tick_interval_ = milliseconds;
  next_tick_ = steady_milliseconds() + milliseconds;
}

void Window::take_tick() {
  const Handler tick = tick_;  // a copy, since it may stop the timer
  try {
    tick();
  } catch (const std::exception&) {
    // It would fail again before the user could do anything about it.
    stop_timer();
    throw;
  }
}

void Window::work_while_idle() {
  while (!idle_work_.empty() && session_.has_no_input()) {
    const Handler step = std::move(idle_work_.front());
    idle_work_.pop_front();
    try {
      step();
    } catch (const std::exception&) {
      idle_work_.clear();
    }
  }
}

int Window::milliseconds_to_tick() const {
  return tick_ ? static_cast<int>(std::max<std::int64_t>(0, next_tick_ - steady_milliseconds())) : -1;
}

// Input

void Window::take(const Input& input) {
  saved_ = false;
  // The screen may lag behind, so what it reports of a control counts only if the user can still reach it.
  const auto on_control = [this](int id, const std::function<void(Control&)>& action) {
    Control* control = tree_->at(id);
    if (control && ControlTree::is_reachable(*control)) handle([&] { action(*control); });
  };
  const auto on_list = [&](int id, const std::function<void(List&)>& action) {
    on_control(id, [&](Control& control) {
      if (control.list_ && enter(control) && accept_focused()) action(*control.list_);
    });
  };
  // Scrolling leaves the focus where it is, so that what is typed or scanned next still reaches its field.
  const auto scroll_list = [&](int id, const std::function<void(List&)>& action) {
    on_control(id, [&](Control& control) {
      if (control.list_ && accept_focused()) action(*control.list_);
    });
  };
  const auto reshape_list = [this](int id, const std::function<void(List&)>& change) {
    if (const Control* control = tree_->at(id); control && control->list_) guarded([&] { change(*control->list_); });
  };
  const auto measure = [this](const std::vector<Rect>& places) {
    for (Control* control : controls()) {
      if (control->id_ < std::ssize(places)) control->place_ = places[control->id_];
    }
  };
  const auto edit = [this](const input::Edit& typed) {
    Control* field = tree_->at(typed.control);
    if (!field || field != focus_) return;
    if (field->live_) return handle([&] { take_edit(*field, typed.text); });
    take_edit(*field, typed.text);
  };

  std::visit(
      Overloaded{
          edit,
          [&](const input::KeyPress& it) { handle([&] { take_key(it.key); }); },
          [&](const input::Focus& it) { on_control(it.control, [&](Control& control) { enter(control); }); },
          [&](const input::Press& it) { on_control(it.control, [&](Control& control) { press(control); }); },
          [&](const input::Choose& it) { on_control(it.control, [&](Control& to) { choose(to, it.index); }); },
          [&](const input::Click& it) { on_list(it.control, [&](List& list) { list.take_click(it); }); },
          [&](const input::ClickHeading& it) {
            on_list(it.control, [&](List& list) { list.take_heading(it.column); });
          },
          [&](const input::ScrollBy& it) { scroll_list(it.control, [&](List& list) { list.scroll_by(it.rows); }); },
          [&](const input::ScrollTo& it) { scroll_list(it.control, [&](List& list) { list.scroll_to(it.first); }); },
          [&](const input::Drop& it) { on_list(it.control, [&](List& list) { list.take_drop(it.text); }); },
          [&](const input::PageSize& it) { reshape_list(it.control, [&](List& list) { list.resize(it.rows); }); },
          [&](const input::Rearrange& it) {
            reshape_list(it.control, [&](List& list) { list.set_format(it.format); });
          },
          [&](const input::Measure& it) { measure(it.places); },
          [&](const input::Close&) { handle([this] { request_close(); }); },
          [](const input::Reply&) {},
          [](const input::Quit&) {},
      },
      input.what);
}

void Window::take_edit(Control& field, const std::string& text) {
  const bool editable = field.list_ ? field.list_->is_editing() : is_typed_into(field) && !field.look_.read_only;
  if (!editable) return;
  draft_ = text;
  if (!field.live_) return;
  try {
    field.read(text);
  } catch (const Error&) {
    return;  // half a date or number; it is judged when the field is left
  }
  accept(field, true);
}

void Window::take_key(Key key) {
  last_key_ = key;
  List* list = focus_ ? focus_->list_ : nullptr;
  if (list && list->is_editing() && list->take_editing_key(key)) return;
  if (take_alert_key(key)) return;
  if (focus_ && take_key_on_control(*focus_, key)) return;
  if (key_filter && key_filter(key)) return;
  take_standard_key(key);
}

bool Window::take_alert_key(Key key) {
  for (const auto* handlers : {focus_ ? &focus_->on_key_ : nullptr, &on_key_}) {
    if (!handlers) continue;
    const auto found = std::ranges::find(*handlers, key, &std::pair<Key, Handler>::first);
    if (found == handlers->end()) continue;
    const Handler handler = found->second;
    if (accept_focused() && !closing_) handler();
    return true;
  }
  Control* button = button_where([&](const Control& control) { return control.hot_key_ == key; });
  if (button) press(*button);
  return button != nullptr;
}

bool Window::take_key_on_control(Control& control, Key key) {
  const int step = arrow_step(key);
  switch (control.kind()) {
    case Kind::list:
      return control.list_->take_key(key);
    case Kind::button:
    case Kind::check:
      if (key != keys::space && (key != keys::enter || control.kind() == Kind::check)) return false;
      press(control);
      return true;
    case Kind::options:
    case Kind::drop_down:
      if (step != 0) choose(control, std::max(0, control.choice() + step));
      return step != 0;
    case Kind::sheet:
      if (key != keys::left && key != keys::right) return false;
      if (Control* tab = ControlTree::neighbouring_tab(control, step); tab && open_tab(*tab)) accept(control, true);
      return true;
    default:
      return false;
  }
}

void Window::take_standard_key(Key key) {
  const bool next_tab = key == keys::ctrl(keys::tab) || key == keys::ctrl(keys::page_down);
  const bool previous_tab = key == keys::shift(keys::ctrl(keys::tab)) || key == keys::ctrl(keys::page_up);
  const bool on_button = focus_ && focus_->kind() == Kind::button;

  if (key == keys::tab || key == keys::shift(keys::tab)) {
    move_focus(key.shift ? -1 : 1);
  } else if (key == keys::enter) {
    take_enter();
  } else if (key == keys::escape) {
    Control* cancel = button_where([](const Control& control) { return control.cancels_; });
    cancel ? press(*cancel) : request_close();
  } else if (next_tab || previous_tab) {
    Control* sheet = tree_->sheet_for(focus_);
    if (Control* tab = sheet ? ControlTree::neighbouring_tab(*sheet, next_tab ? 1 : -1) : nullptr) choose_tab(*tab);
  } else if (on_button && arrow_step(key) != 0) {
    move_focus(arrow_step(key));
  } else if (key.alt || (is_message_ && key.is_character())) {
    take_mnemonic(key.code);
  }
}

void Window::take_enter() {
  if (!accept_focused() || focus_chosen_ || closing_) return;
  // In a list Enter chooses a row. With no row left to choose it does nothing: the clerk who empties a list with
  // Enter presses it once more than there were rows, and that must not save the window.
  if (focus_ && focus_->list_ && focus_->list_->on_chosen) return;
  Control* button = button_where([](const Control& control) { return control.look_.is_default; });
  if (button) return press(*button);
  // Enter is the key of the default button: while that cannot be pressed, as in a pick list whose search matches
  // nothing, it stays where the user is typing.
  const bool waits_for_default = std::ranges::any_of(controls(), [](const Control* control) {
    return control->kind() == Kind::button && control->look_.is_default && ControlTree::is_visible(*control);
  });
  if (!waits_for_default) move_focus(1);
}

void Window::take_mnemonic(char32_t letter) {
  const std::vector<Control*> marked = tree_->with_mnemonic(letter, focus_);
  if (marked.empty()) return;
  // A tab's caption names the key that chooses it ("&V - Por DP. 2"): the tab takes its letter before any other
  // control that shares it.
  const auto tab = std::ranges::find_if(marked, [](const Control* it) { return it->kind() == Kind::tab; });
  if (tab != marked.end()) return choose_tab(**tab);
  Control& control = *marked.front();
  // A letter that two controls share goes from one to the other and presses neither.
  const bool presses = marked.size() == 1 && (control.kind() == Kind::button || control.kind() == Kind::check);
  presses ? press(control) : void(enter(control));
}

void Window::request_close() { on_close_request ? on_close_request() : close(); }

Control* Window::button_where(const std::function<bool(const Control&)>& matches) const {
  const auto found = std::ranges::find_if(controls(), [&](const Control* control) {
    return control->kind() == Kind::button && matches(*control) && ControlTree::is_reachable(*control);
  });
  return found == controls().end() ? nullptr : *found;
}

// Focus and acceptance

bool Window::enter(Control& control) {
  if (&control == focus_) return true;
  if (!accept_focused() || closing_ || !ControlTree::can_take_focus(control)) return false;
  if (control.kind() != Kind::button || !control.skipped_) set_focus(&control);
  return true;
}

void Window::press(std::string_view name) {
  Control& button = (*this)[name];
  const auto usable = [&] { return ControlTree::is_visible(button) && !button.is_disabled(); };
  if (!usable()) return;
  if (button.cancels_) return press_cancel(button);
  // The value just typed may be what disables it.
  if (accept_focused() && usable()) accept(button, true);
}

void Window::press(Control& control) {
  if (control.list_) return control.list_->press_cell_button();
  if (control.kind() == Kind::check) return choose(control, control.choice() == 1 ? 0 : 1);
  if (control.kind() != Kind::button) return;
  if (control.cancels_) return press_cancel(control);
  // Pressed by its key, a button leaves the focus where the user is working.
  const bool by_key = last_key_.code != 0;
  if (by_key ? accept_focused() && !closing_ && !control.is_disabled() : enter(control)) accept(control, true);
}

// What is being typed is neither judged nor lost: the user may yet choose to stay, or to save.
void Window::press_cancel(Control& button) {
  List* list = focus_ ? focus_->list_ : nullptr;
  if (list && !draft_) list->stop_editing();
  accept(button, true);
  if (list && closing_) list->stop_editing();
}

void Window::choose(Control& control, int index) {
  if (index < 0) return;
  if (control.kind() == Kind::sheet) {
    if (index < std::ssize(control.children_)) choose_tab(control.children_[index]);
  } else if (index < std::ssize(control.choice_values_) && !control.look_.read_only && enter(control)) {
    control.variable_.set(control.choice_values_[index]);
    accept(control, true);
  }
}

void Window::choose_tab(Control& tab) {
  if (!ControlTree::is_reachable(tab) || !accept_focused()) return;
  focus_chosen_ = false;
  if (open_tab(tab)) accept(*tab.parent_, true);
  if (focus_chosen_) return;
  Control* list = tab.focused_list_ ? tab.focused_list_->control_ : nullptr;
  if (list && ControlTree::can_take_focus(*list)) return set_focus(list);
  if (Control* first = tree_->first_tab_stop_within(tab)) set_focus(first);
}

bool Window::open_tab(Control& tab) {
  if (std::exchange(tab.parent_->current_tab_, &tab) == &tab) return false;
  for (const Handler& handler : tab.on_selected_) handler();
  return true;
}

void Window::select(Control& control) {
  show_tab(control);
  Control* target = control.children_.empty() ? &control : tree_->first_tab_stop_within(control);
  if (!target) return;
  set_focus(target);
  focus_chosen_ = true;
}

void Window::show_tab(Control& tab) {
  for (Control* around = &tab; around; around = around->parent_) {
    if (around->kind() == Kind::tab && !around->is_hidden()) open_tab(*around);
  }
}

void Window::move_focus(int step) {
  // Going on from a required field that is empty counts as entering nothing, so a look-up offers its pick list.
  if (step > 0 && !draft_ && focus_ && focus_->kind() == Kind::entry && focus_->look_.required &&
      focus_->value().empty()) {
    take_edit(*focus_, "");
  }
  if (accept_focused() && !focus_chosen_) set_focus(tree_->tab_stop(focus_, step));
}

void Window::set_focus(Control* control) {
  if (control == focus_) return;
  discard_draft();
  if (focus_ && focus_->list_) focus_->list_->stop_editing();
  focus_ = control;
  if (!control) return;
  for (const Handler& handler : control->on_selected_) post(handler);
}

void Window::discard_draft() {
  draft_.reset();
  if (focus_) ++focus_->revision_;
}

void Window::set_text(std::string_view name, const std::string& text) {
  Control& field = (*this)[name];
  if (&field == focus_) discard_draft();
  if (field.variable_.bound()) field.read(text);
}

bool Window::enter_value(std::string_view name, const Value& value) {
  Control& field = (*this)[name];
  if (&field == focus_) discard_draft();
  field.variable_.set(value);
  return accept(field, true);
}

bool Window::accept_focused() {
  if (focus_ && focus_->list_) return focus_->list_->finish_editing();
  if (!draft_) return true;
  const std::string typed = *draft_;
  discard_draft();
  try {
    focus_->read(typed);
  } catch (const Error& error) {
    if (focus_->on_text_) return focus_->on_text_(typed);
    session_.message(error.what(), error.title(), Icon::warning);
    return false;
  }
  return accept(*focus_, true);
}

bool Window::accept(Control& control, bool touched) {
  const ScopedValue touching(control.touched_, touched);
  const ScopedValue refusing(refused_, false);
  for (const Handler& handler : std::vector(control.on_accepted_)) {
    handler();
    if (refused_) return false;
  }
  return true;
}

bool Window::accept_all() {
  if (!accept_focused()) return false;
  const ScopedValue passing(accepting_all_, true);
  for (Control* field : controls()) {
    if (!field->takes_value() || field->look_.read_only || field->is_disabled() || !ControlTree::is_visible(*field)) {
      continue;
    }
    focus_chosen_ = false;
    const bool accepted = accept(*field, false);
    if (accepted && !(field->look_.required && field->value().empty())) continue;
    if (accepted) session_.beep();
    if (accepted || !focus_chosen_) select(*field);
    return false;
  }
  return true;
}

// What the screen is sent

WindowState Window::state() {
  WindowState state{.id = id_,
                    .title = session_.translate(title),
                    .status = session_.translate(status),
                    .is_message = is_message_,
                    .focus = focus_ ? focus_->id_ : -1,
                    .focus_style = focus_style,
                    .hint = hint};
  state.controls.reserve(controls().size());
  for (Control* control : controls()) {
    state.controls.push_back(state_of(*control));
    if (control->hot_key_ && ControlTree::is_reachable(*control)) state.alert_keys.push_back(*control->hot_key_);
  }
  for (const auto& [key, handler] : on_key_) state.alert_keys.push_back(key);
  if (focus_) {
    for (const auto& [key, handler] : focus_->on_key_) state.alert_keys.push_back(key);
    // In a cell's editor Delete takes a character, not the row.
    if (focus_->list_ && focus_->list_->is_editing()) std::erase(state.alert_keys, keys::del);
  }
  return state;
}

ControlState Window::state_of(Control& control) {
  ControlState state{.id = control.id_,
                     .parent = control.parent_ ? control.parent_->id_ : -1,
                     .kind = control.kind_,
                     .name = control.name_,
                     .look = control.look_};
  state.look.hidden = control.is_hidden();
  state.look.disabled = control.is_disabled();
  state.look.label = session_.translate(state.look.label);
  state.look.tip = session_.translate(state.look.tip);
  for (std::string& choice : state.look.choices) choice = session_.translate(choice);

  const bool focused = &control == focus_;
  if (control.list_) {
    state.list = control.list_->state();
    state.text = control.list_->editor_text();
  } else if (control.kind_ == Kind::sheet) {
    state.value = control.current_tab();
  } else if (!control.choice_values_.empty()) {
    state.value = control.kind_ == Kind::check ? control.choice() == 1 : control.choice();
  } else if (control.kind_ == Kind::progress) {
    state.value = control.value().integer();
  } else if (control.source_ || control.variable_.bound()) {
    const bool editing = focused && !control.look_.read_only;
    state.text = text_or_marker([&] { return editing ? control.text_for_editing() : control.text(); });
  }

  if (focused && draft_) {
    state.text = *draft_;
  } else if (state.text != control.shown_text_) {
    ++control.revision_;
  }
  control.shown_text_ = state.text;
  state.revision = control.revision_;
  return state;
}

}  // namespace zelvor::ui
