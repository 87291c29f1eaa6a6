#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/control.h"
#include "ui/session.h"

namespace zelvor::ui {

class ControlTree;

// A window and its event loop. It belongs to one thread, and knows nothing of how it is drawn.
//
// What the user types reaches a field's variable when the field is left or anything else is pressed, so a handler
// always finds the variables up to date. An exception that leaves a handler is shown, and the window goes on.
class Window {
 public:
  Window(Session& session, std::string title);
  ~Window();

  // Once, before anything else.
  void build(Control layout);
  // Until the window closes. A window that a handler runs is modal to this thread.
  void run();
  // Takes effect when the current handler has returned; posted events are dropped.
  void close() { closing_ = true; }
  bool is_closing() const { return closing_; }
  // Shows the window as it is now, in the middle of a long handler.
  void display();

  int id() const { return id_; }
  Session& session() const { return session_; }
  // A name that the window lacks is a mistake in the program, and throws.
  Control& operator[](std::string_view name) const;
  Control* find(std::string_view name) const;
  // In reading order; a control's id is its place here.
  const std::vector<Control*>& controls() const;

  // Runs after the current handler, in order.
  void post(Handler event) { posted_.push_back(std::move(event)); }
  // Posts a control's accepted event, whether or not the user could reach the control.
  void post_accepted(std::string_view name);
  // Presses a button as the user would; nothing happens when it is hidden or disabled.
  void press(std::string_view name);
  // Puts text into a field as if the user had typed it, without accepting the field.
  void set_text(std::string_view name, const std::string& text);
  // Stores a value in a field and accepts it, as if the user had entered it. False when that was refused.
  bool enter_value(std::string_view name, const Value& value);
  // Calls `tick` about that often, whenever no input waits. A tick that throws is the last.
  void set_timer(int milliseconds, Handler tick);
  void stop_timer() { tick_ = {}; }
  // Work that makes what the user does next quicker, and that nobody waits for: it runs, a step at a time, once the
  // window is shown and while no input waits, which is always taken first. It must change nothing that is shown or
  // stored. A step that throws ends it, since the user's own action will meet the same failure and be told of it.
  void when_idle(Handler step) { idle_work_.push_back(std::move(step)); }
  // Brings the lists, the look-ups and the focus up to date, as the event loop does first, before the window is shown:
  // a failure then is the caller's, as part of opening the window, and the loop does not do it again.
  void settle_before_showing();
  // A key pressed anywhere in the window. The focused field is accepted first.
  void on_key(Key key, Handler handler) { on_key_.emplace_back(key, std::move(handler)); }
  // The key that caused the current event; no key for a click.
  Key last_key() const { return last_key_; }

  // Gives a control the focus, or makes a tab the current one, opening the tabs around it.
  void select(std::string_view name) { select((*this)[name]); }
  void select(Control& control);
  // Makes a tab the current one, opening the tabs around it, and leaves the focus where it is.
  void show_tab(Control& tab);
  Control* focus() const { return focus_; }
  // Accepts the focused field and goes to the next (1) or previous (-1) tab stop, as Tab does.
  void move_focus(int step);
  // Stores and accepts what is being typed. False when that was refused.
  bool accept_focused();

  // For a field's handler: the value will not do. The focus stays, and whatever the user was about to do is not done.
  void refuse() { refused_ = true; }
  // Accepts every field that the user could change, in order. It stops at one that is required and empty or whose
  // handler refuses, selects it, and answers false.
  bool accept_all();
  bool accepting_all() const { return accepting_all_; }

  std::string title;
  std::string status;
  std::optional<FocusStyle> focus_style;
  std::optional<Hint> hint;
  // The close box, and Esc where no button cancels. Without a handler they close the window.
  Handler on_close_request;
  Handler after_event;
  // Sees the keys that no handler and no list wants before the window does; true takes the key.
  std::function<bool(Key)> key_filter;

 private:
  friend class List;
  friend class Session;

  void handle(const Handler& event);
  void guarded(const Handler& step);
  void settle();
  void take_tick();
  void work_while_idle();
  int milliseconds_to_tick() const;

  void take(const Input& input);
  void take_edit(Control& field, const std::string& text);
  void take_key(Key key);
  bool take_alert_key(Key key);
  bool take_key_on_control(Control& control, Key key);
  void take_standard_key(Key key);
  void take_enter();
  void take_mnemonic(char32_t letter);
  void request_close();

  bool enter(Control& control);
  void press(Control& control);
  void press_cancel(Control& button);
  void choose(Control& control, int index);
  void choose_tab(Control& tab);
  bool open_tab(Control& tab);
  bool accept(Control& control, bool touched);
  void set_focus(Control* control);
  void discard_draft();
  Control* button_where(const std::function<bool(const Control&)>& matches) const;

  WindowState state();
  ControlState state_of(Control& control);

  Session& session_;
  int id_;
  std::unique_ptr<ControlTree> tree_;
  Control* focus_ = nullptr;
  // What the user has typed into the focused field and not yet left.
  std::optional<std::string> draft_;
  std::deque<Handler> posted_;
  std::deque<Handler> idle_work_;
  bool settled_before_showing_ = false;
  std::vector<std::pair<Key, Handler>> on_key_;
  Key last_key_;
  Handler tick_;
  int tick_interval_ = 0;
  std::int64_t next_tick_ = 0;
  // A handler said where the focus goes, so the key that led to it moves it no further.
  bool focus_chosen_ = false;
  bool refused_ = false;
  bool accepting_all_ = false;
  bool closing_ = false;
  bool is_message_ = false;
  bool was_shown_ = false;
  // A save stored what it holds since the user last gave it anything (Session::saved).
  bool saved_ = false;
};

}  // namespace zelvor::ui
