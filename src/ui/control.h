#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/picture.h"
#include "runtime/variable.h"
#include "ui/state.h"

namespace zelvor::ui {

class List;

using Handler = std::function<void()>;
using Predicate = std::function<bool()>;

// One of the things to choose from, and what choosing it stores.
struct Choice {
  std::string label;
  Value value;
};

// A control with the controls inside it. A window is declared as a nest of the kinds in layout.h, and changed later
// through the same calls: window["?OK"].disable().
//
// A control shows its variable as it is after every event; nothing needs to be redisplayed.
class Control {
 public:
  Control(Kind kind, std::string name, std::string label = {}, std::vector<Control> children = {});

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  // Its place in the window, from 0 for the root.
  int id() const { return id_; }
  const Look& look() const { return look_; }
  const std::vector<Control>& children() const { return children_; }
  // Where the screen last said that it lies.
  const Rect& place() const { return place_; }
  const Variable& variable() const { return variable_; }
  Value value() const;
  // The value as the user reads it.
  std::string text() const;
  // Whether the user changed it, as opposed to the accept-all pass passing by. For its own handlers to ask.
  bool touched() const { return touched_; }
  bool is_hidden() const { return look_.hidden || (visible_when_ && !visible_when_()); }
  bool is_disabled() const { return look_.disabled || (enabled_when_ && !enabled_when_()); }
  // Entry, memo, check box, options or drop-down.
  bool takes_value() const;
  bool is_cancel_button() const { return cancels_; }
  List* list() const { return list_; }
  // Of a sheet, from 0.
  int current_tab() const;

  Control& named(std::string name) { return set(name_, std::move(name)); }
  Control& label(std::string text) { return set(look_.label, std::move(text)); }
  Control& tip(std::string text) { return set(look_.tip, std::move(text)); }
  Control& icon(Icon icon) { return set(look_.icon, icon); }
  Control& align(Align align) { return set(look_.align, align); }
  Control& width(int characters) { return set(look_.width, characters); }
  Control& lines(int lines) { return set(look_.lines, lines); }
  Control& columns(int columns) { return set(look_.columns, columns); }
  Control& stretch(int share = 1) { return set(look_.stretch, share); }
  Control& colour(std::optional<Colour> colour) { return set(look_.colour, colour); }
  Control& background(std::optional<Colour> colour) { return set(look_.background, colour); }
  Control& place_at(Rect place) { return set(look_.placement, place); }
  Control& emphasized() { return set(look_.emphasized, true); }
  Control& masked() { return set(look_.masked, true); }
  Control& required(bool required = true) { return set(look_.required, required); }
  Control& read_only(bool read_only = true) { return set(look_.read_only, read_only); }
  Control& hide(bool hidden = true) { return set(look_.hidden, hidden); }
  // Reaches every control inside this one; any of them can be enabled again by itself.
  Control& disable(bool disabled = true);
  Control& enable(bool enabled = true) { return disable(!enabled); }
  // Asked after every event, so they are quick and throw nothing. A second condition adds to the first; enabled_when()
  // reaches the controls inside.
  Control& enabled_when(const Predicate& condition);
  Control& visible_when(const Predicate& condition);
  // Tab passes it by, and a click leaves the focus where it is.
  Control& skip() { return set(skipped_, true); }
  // Tab: the clerk who chooses it goes on to that list, unless a handler of the tab puts the focus elsewhere.
  Control& focuses(List& list) { return set(focused_list_, &list); }

  // Entry: letters become capitals.
  Control& upper_case() { return set(upper_case_, true); }
  // Entry: accepted at every keystroke, to search as the user types.
  Control& live() { return set(live_, true); }
  // Check box: what the variable holds in place of 1 and 0.
  Control& values(Value checked, Value unchecked);
  // Button: pressed by Enter.
  Control& is_default() { return set(look_.is_default, true); }
  // Button: pressed by Esc, and even when the focused field holds something that cannot be read.
  Control& cancels() { return set(cancels_, true); }
  // Button: pressed by that key, wherever the focus is.
  Control& key(Key key) { return set(hot_key_, key); }

  // A button was pressed, a field was changed and left, or a sheet's tab was changed. Fields are also accepted by
  // the accept-all pass. Handlers run in the order given, until one refuses.
  Control& on_accepted(Handler handler);
  // The same, ahead of the handlers that it has.
  Control& validated_by(Handler handler);
  // The control took the focus, or the tab became the current one.
  Control& on_selected(Handler handler);
  // A key pressed while the control has the focus. A field is accepted first.
  Control& on_key(Key key, Handler handler);
  // Entry: text that its picture cannot read, such as a name typed where a code goes, is handed to this in place of
  // a message. True when it took the text; false keeps the focus on the field.
  Control& on_text(std::function<bool(const std::string& typed)> handler) { return set(on_text_, std::move(handler)); }

  Control& add(Control child);

 protected:
  void bind(Variable variable, Picture picture);
  void show(std::function<Value()> source, Picture picture);
  void offer(const std::vector<Choice>& choices);

 private:
  friend class ControlTree;
  friend class List;
  friend class Window;

  template <class T, class V>
  Control& set(T& property, V&& value) {
    property = std::forward<V>(value);
    return *this;
  }

  // The choice whose value the variable holds; -1 for none.
  int choice() const;
  // Stores what the user typed; throws Error when it does not fit.
  void read(const std::string& typed) const;
  std::string text_for_editing() const;

  Kind kind_;
  std::string name_;
  Look look_;
  std::vector<Control> children_;

  Variable variable_;
  std::function<Value()> source_;
  Picture picture_;
  // By choice; for a check box, unchecked and checked.
  Values choice_values_;
  List* list_ = nullptr;
  List* focused_list_ = nullptr;

  Predicate enabled_when_;
  Predicate visible_when_;
  std::vector<Handler> on_accepted_;
  std::vector<Handler> on_selected_;
  std::vector<std::pair<Key, Handler>> on_key_;
  std::function<bool(const std::string&)> on_text_;
  std::optional<Key> hot_key_;
  bool skipped_ = false;
  bool upper_case_ = false;
  bool live_ = false;
  bool cancels_ = false;

  // Kept by the window.
  int id_ = 0;
  Control* parent_ = nullptr;
  Control* current_tab_ = nullptr;
  Rect place_;
  bool touched_ = false;
  std::string shown_text_;
  int revision_ = 0;
};

}  // namespace zelvor::ui
