/*
 * Drives the program with random input through the test screen. Each act() lets answer() deal with
 * an open question or message first; otherwise answer() refreshes window_ through look(), and the
 * steps after it decide from that snapshot. A mood kept per window chooses between play(), hurry()
 * and conclude(), which pick a control and hand it to use(). Gestures end in send(), which checks
 * that the window is still in front, writes the journal and waits for rest. As window_ changes
 * only in look(), references into its controls stay valid for a whole gesture.
 */
#include "support/random_user/random_user.h"

#include <algorithm>
#include <utility>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "runtime/text.h"
#include "support/user/window_reading.h"

namespace zelvor::testing {
namespace {

namespace input = ui::input;
namespace keys = ui::keys;
using How = input::Click::How;
using ui::ControlState;
using ui::Icon;
using ui::Kind;
using ui::WindowState;

constexpr std::string_view failed_value = "###";

// Serves two ends: name_of() finds a key's name here by its code alone, and press_any_key() draws
// from the same rows, so a key added here is also pressed.
constexpr std::pair<ui::Key, const char*> named_keys[] = {{keys::enter, "Enter"},
                                                          {keys::tab, "Tab"},
                                                          {keys::backspace, "Backspace"},
                                                          {keys::escape, "Escape"},
                                                          {keys::space, "Space"},
                                                          {keys::up, "Up"},
                                                          {keys::down, "Down"},
                                                          {keys::left, "Left"},
                                                          {keys::right, "Right"},
                                                          {keys::page_up, "PageUp"},
                                                          {keys::page_down, "PageDown"},
                                                          {keys::home, "Home"},
                                                          {keys::end, "End"},
                                                          {keys::insert, "Insert"},
                                                          {keys::del, "Delete"},
                                                          {keys::keypad_plus, "Plus"},
                                                          {keys::keypad_minus, "Minus"},
                                                          {keys::menu, "Menu"}};

std::string name_of(ui::Key key) {
  const std::string held = concat(key.ctrl ? "Ctrl+" : "", key.shift ? "Shift+" : "", key.alt ? "Alt+" : "");
  for (const auto& [known, name] : named_keys) {
    if (known.code == key.code) return held + name;
  }
  // A code past keys::f(0) is named by its distance from it, so one five above it gives "F5".
  // Other codes are taken as characters and written as UTF-8.
  const int function = static_cast<int>(key.code) - static_cast<int>(keys::f(0).code);
  return held + (function > 0 ? concat("F", function) : to_utf8(key.code));
}

std::string name_of(const ControlState& control) { return trim(control.name + " " + control.look.label); }

// Only for a window that has a control named ?TEXT, since the result of the search is dereferenced
// as it is. Both callers ask is_message first.
std::string text_of(const WindowState& message) {
  return std::ranges::find(message.controls, "?TEXT", &ControlState::name)->look.label;
}

bool is_usable(const WindowState& window, const ControlState& control) {
  return is_shown(window, control.id) && !control.look.disabled;
}

// Returns the first match in the order of window.controls, or null. The pointer leads into that
// vector, so it lasts until look() next replaces window_.
const ControlState* first_usable(const WindowState& window, bool (*matches)(const ControlState&)) {
  const auto found =
      std::ranges::find_if(window.controls, [&](const auto& it) { return matches(it) && is_usable(window, it); });
  return found == window.controls.end() ? nullptr : &*found;
}

bool leaves(const ControlState& button) {
  return button.look.icon == Icon::cancel || button.look.icon == Icon::close || button.name.starts_with("?CANCEL");
}

bool accepts(const ControlState& control) {
  return control.kind == Kind::button && (control.look.is_default || control.look.icon == Icon::accept);
}

bool adds(const ControlState& button) {
  return button.look.icon == Icon::add || button.name.starts_with("?AGREGAR") || button.name == "?INSERT";
}

// Zeros, blanks and the marks of numbers and dates count as nothing filled in: "", "0,00" and " /
// / " are missing, "10,00" is not because of its 1.
bool is_missing(const ControlState& field) {
  return field.look.required && field.text.find_first_not_of("0.,/ ") == std::string::npos;
}

}  // namespace

// The screen, dice, journal and company are kept by reference and must outlive this object. The
// vocabulary draws from the same dice, so its picks belong to the one repeatable sequence.
RandomUser::RandomUser(TestScreen& screen, db::Sql& company, Dice& dice, Journal& journal, std::string folder)
    : screen_(screen), dice_(dice), journal_(journal), vocabulary_(company, dice), folder_(std::move(folder)) {}

void RandomUser::act() {
  // Comes before answer(), so that the look() in there already sees the window that was raised.
  if (!screen_.question() && dice_.percent(3)) switch_thread();
  if (answer()) return;

  if (dice_.percent(85) && use_cell_editor()) return;

  // Asked before operator[] below, which creates the entry and would make every window look known.
  const bool is_new = !moods_.contains(window_.id);
  Mood& mood = moods_[window_.id];
  const bool has_had_enough = !is_new && --mood.patience < 0;
  if (is_new || has_had_enough) {
    const int size = static_cast<int>(std::ssize(window_.controls));
    mood.hurried = dice_.percent(haste);
    // With 40 controls an unhurried patience is drawn below 22, 10 or 4. A patience of 2 goes to
    // 1, 0 and then -1, so the third act after the draw concludes and draws a new mood. Acts spent
    // on an answer or a cell editor do not count.
    mood.patience = dice_.below(mood.hurried ? 3 : 2 + size / dice_.one_of({2, 5, 20}));
  }
  has_had_enough ? conclude() : mood.hurried&& dice_.percent(75) ? hurry() : play();
}

void RandomUser::try_to_leave() {
  if (answer()) return;
  dice_.percent(70) ? send(input::Close{}, "close") : conclude();
}

// Takes its own look at the front window and leaves window_ and titles_ alone, so a check between
// two acts does not disturb the user. A message counts by its text only; its controls are not
// searched.
std::string RandomUser::fault_on_screen() const {
  const std::optional<WindowState> front = screen_.front_window();
  if (!front) return {};
  if (front->is_message) return text_of(*front).find("Error interno") == std::string::npos ? "" : text_of(*front);
  for (const ControlState& control : front->controls) {
    const auto fault = [&] { return concat(name_of(control), " of \"", front->title, "\" shows ", failed_value); };
    if (control.text == failed_value) return fault();
    if (!control.list) continue;
    for (const std::vector<ui::Cell>& row : control.list->rows) {
      const auto cell = std::ranges::find(row, failed_value, &ui::Cell::text);
      if (cell != row.end()) return fault() + " under " + control.list->columns[cell - row.begin()].heading;
    }
  }
  return {};
}

// Questions and threads

bool RandomUser::answer() {
  if (const std::optional<ui::Output> question = screen_.question()) {
    input::Reply reply;
    if (const auto* popup = std::get_if<ui::output::Popup>(&*question)) {
      // Items are numbered from 1, and 0 stands for choosing nothing. With three items the draw is
      // 0 to 3, and 3 means items[2]. A disabled item or a "-" also ends as nothing.
      const int chosen = dice_.below(static_cast<int>(popup->items.size()) + 1);
      if (chosen > 0 && popup->items[chosen - 1].enabled && popup->items[chosen - 1].text != "-") reply.number = chosen;
      journal_.add("popup: " + (reply.number == 0 ? "nothing" : popup->items[chosen - 1].text));
    } else {
      reply.text = choose_file(std::get<ui::output::ChooseFile>(*question));
      // With the folder written as ".", the journal does not depend on where the folder lies.
      journal_.add("file dialog: " + replace_all(reply.text, folder_, "."));
    }
    screen_.reply(reply);
    screen_.wait_until_at_rest();
    return true;
  }

  look();
  if (!window_.is_message) return false;
  std::vector<int> weights;
  for (const ControlState& control : window_.controls) {
    weights.push_back(control.kind != Kind::button ? 0 : control.name == "?BUTTON1" ? 2 : 1);
  }
  const ControlState& button = window_.controls[dice_.by_weight(weights)];
  send(input::Press{button.id}, concat(button.look.label, " to «", replace_all(text_of(window_), "\n", "|"), "»"));
  return true;
}

// One fixed name serves for saving and for opening, so a file the program saved can come back when
// it opens one. Every path but the empty answer begins with folder_.
std::string RandomUser::choose_file(const ui::output::ChooseFile& dialog) {
  if (dice_.percent(15)) return {};
  if (dice_.percent(hostility)) return folder_ + dice_.one_of({"", "/missing/file.txt", "/it's \"50%\".txt"});
  const std::string path = folder_ + "/chosen.txt";
  // Otherwise it reads back what the program wrote.
  if (!dialog.to_save && dice_.percent(70)) os::write_file(path, vocabulary_.file_contents());
  return path;
}

void RandomUser::switch_thread() {
  const std::vector<int> usable = screen_.usable_windows();
  if (usable.size() > 1) screen_.raise(usable.back());
}

void RandomUser::look() {
  // Throws if no window is open, so there must be one whenever act() or try_to_leave() finds no
  // question.
  window_ = screen_.front_window().value();
  if (!window_.is_message) titles_.insert(trim(window_.title.substr(0, window_.title.find_first_of("(0123456789"))));
}

// Windows

void RandomUser::play() {
  if (dice_.percent(10)) return press_any_key();

  std::vector<int> weights;
  for (const ControlState& control : window_.controls) weights.push_back(appeal(control));
  // Negative when no control has any appeal; a key is then the only move left.
  const int chosen = dice_.by_weight(weights);
  chosen < 0 ? press_any_key() : use(window_.controls[chosen]);
}

// Fills in what is required or was refused, or adds to the first list that can be added to.
void RandomUser::hurry() {
  if (const ControlState* field = first_usable(window_, is_missing)) return use(*field);
  if (const ControlState* button = first_usable(window_, adds); button && dice_.percent(70)) return use(*button);
  // The focus is an index into the controls, negative when there is none. A focused button that
  // leaves is passed over, or hurry() would cancel what it has just filled in.
  window_.focus >= 0 && !leaves(window_.controls[window_.focus]) ? use(window_.controls[window_.focus]) : play();
}

void RandomUser::conclude() {
  if (dice_.percent(12)) return dice_.percent(50) ? press(keys::escape) : send(input::Close{}, "close");
  if (const ControlState* field = first_usable(window_, is_missing); field && dice_.percent(90)) return use(*field);

  // Not always the first customer, type or product.
  if (window_.focus >= 0) {
    const ControlState& focused = window_.controls[window_.focus];
    if (focused.list && focused.list->rows.size() > 1) {
      const int row = dice_.below(static_cast<int>(focused.list->rows.size()));
      send(input::Click{focused.id, row, -1, How::once}, concat("select row ", row));
    }
  }
  // Chosen from the snapshot taken before the row was selected; if that click closed or covered
  // the window, send() drops this press.
  const ControlState* button = first_usable(window_, accepts);
  button ? use(*button) : press(keys::enter);
}

// Gives the weight for the draw in play(). A required empty entry weighs 3 * 60 = 180 on an open
// page and 60 behind a tab, against 24 for an ordinary button, 9 for one that accepts and 3 for
// one that cancels.
int RandomUser::appeal(const ControlState& control) const {
  if (!is_usable(window_, control)) return 0;
  // The debugging output to the screen turns every line that the program traces into a message to close, a form's
  // opening into some two hundred of them: the run would do nothing else.
  if (control.name == "?GLO:DBG_PANTALLA") return 0;
  const int nearness = tabs_to_open(window_, control.id).empty() ? 3 : 1;
  switch (control.kind) {
    case Kind::button:
      return adds(control) ? 40 : nearness * (leaves(control) ? 1 : accepts(control) ? 3 : 8);
    case Kind::entry:
    case Kind::memo:
      return nearness * (control.look.read_only ? 1 : is_missing(control) ? 60 : 8);
    case Kind::check:
    case Kind::options:
    case Kind::drop_down:
      return nearness * 6;
    case Kind::tab:
      return 10;
    case Kind::list:
      return nearness * (control.list->rows.empty() ? 5 : 50);
    default:
      return 0;
  }
}

void RandomUser::use(const ControlState& control) {
  for (const input::Choose& tab : tabs_to_open(window_, control.id)) {
    send(tab, "tab " + name_of(window_.controls[children_of(window_, tab.control)[tab.index]]));
  }
  switch (control.kind) {
    case Kind::button:
    case Kind::check:
      return send(input::Press{control.id}, "press " + name_of(control));
    case Kind::entry:
    case Kind::memo:
      if (window_.focus != control.id) send(input::Focus{control.id}, "go to " + name_of(control));
      return type_into(control, control.name);
    case Kind::options:
    case Kind::drop_down: {
      // At least 1, as a control may offer no choices; choice 0 is then sent all the same.
      const int choice = dice_.below(std::max(1, static_cast<int>(control.look.choices.size())));
      return send(input::Choose{control.id, choice}, concat("choice ", choice, " of ", name_of(control)));
    }
    case Kind::list:
      return use_list(control);
    default:
      return;
  }
}

// Returns false when the focused control is no list with a cell being edited, and act() goes on.
// Typed text goes to the list's own id, and the heading of the cell's column tells the vocabulary
// what to type.
bool RandomUser::use_cell_editor() {
  if (window_.focus < 0) return false;
  const ControlState& focused = window_.controls[window_.focus];
  if (!focused.list || !focused.list->editor) return false;
  if (focused.list->editor->has_button && dice_.percent(40)) {
    send(input::Press{focused.id}, "press the cell's button");
  } else {
    type_into(focused, focused.list->columns[focused.list->editor->column].heading);
  }
  return true;
}

void RandomUser::use_list(const ControlState& control) {
  const ui::ListState& list = *control.list;
  // Row -1 stands for no row: always in an empty list, now and then in a filled one.
  const int row = list.rows.empty() || dice_.percent(3) ? -1 : dice_.below(static_cast<int>(list.rows.size()));
  const int column = dice_.below(std::max(1, static_cast<int>(list.columns.size())));
  const std::string cell = concat(control.name, " row ", row, " column ", column);
  switch (dice_.by_weight({5, 6, 2, 2, 1, 1, 1, 4})) {
    case 0:
      return send(input::Click{control.id, row, column, How::once}, "click " + cell);
    case 1:
      return send(input::Click{control.id, row, column, How::twice}, "double-click " + cell);
    case 2:
      return send(input::Click{control.id, row, column, How::right}, "right-click " + cell);
    case 3:
      return send(input::ClickHeading{control.id, column}, concat("sort ", control.name, " by column ", column));
    case 4: {
      const int rows = dice_.between(-30, 30);
      return send(input::ScrollBy{control.id, rows}, concat("scroll ", control.name, " by ", rows));
    }
    case 5: {
      const int first = dice_.between(0, list.total);
      return send(input::ScrollTo{control.id, first}, concat("scroll ", control.name, " to ", first));
    }
    case 6:
      return rearrange(control);
    default:
      send(input::Focus{control.id}, "go to " + control.name);
      return press_any_key();
  }
}

// Drops on this list if some list in the window, itself included, offers text of the kind it
// takes; the first such one is the source. Otherwise changes the page size or the columns.
void RandomUser::rearrange(const ControlState& control) {
  for (const ControlState& source : window_.controls) {
    if (!source.list || source.list->drag_text.empty() || source.list->drag_kind != control.list->drop_kind) continue;
    return send(input::Drop{control.id, source.list->drag_text},
                concat("drag from ", source.name, " to ", control.name));
  }
  if (dice_.percent(50)) {
    const int rows = dice_.one_of({1, 2, 7, 20, 45});
    return send(input::PageSize{control.id, rows}, concat("give ", control.name, " ", rows, " rows"));
  }
  std::vector<ui::ColumnFormat> format;
  for (int column = 0; column < std::ssize(control.list->columns); ++column) {
    // Each column goes in at a random place among those before it, so every column ends up in the
    // format exactly once. Places 0, 0 and 1 for three columns give 0, then 1 0, then 1 2 0.
    const int place = dice_.between(0, column);
    format.insert(format.begin() + place, {column, dice_.below(200), dice_.percent(15)});
  }
  send(input::Rearrange{control.id, format}, "rearrange the columns of " + control.name);
}

// The field is passed apart from the control because a cell is typed under its column's heading,
// while the action goes to the list.
void RandomUser::type_into(const ControlState& control, const std::string& field) {
  const std::string text = dice_.percent(hostility) ? vocabulary_.hostile() : vocabulary_.plausible(field);
  send(input::Edit{control.id, text}, concat("type into ", field, " «", text, "»"));
  if (dice_.percent(90)) press(dice_.percent(80) ? keys::tab : keys::enter);
}

void RandomUser::press_any_key() {
  if (!window_.alert_keys.empty() && dice_.percent(35)) return press(dice_.one_of(window_.alert_keys));
  ui::Key key;
  switch (dice_.by_weight({6, 2, 3, 1})) {
    case 0:
      key = dice_.one_of(named_keys).first;
      break;
    case 1:
      key = keys::f(dice_.between(1, 12));
      break;
    case 2:
      // The view leaves out the literal's closing zero, which an array would hand to the dice as
      // one more character.
      return press({dice_.one_of(std::u32string_view(U"abcfmtAF0123'%_\\*+-ñ€"))});
    default:
      key = {static_cast<char32_t>(dice_.between('A', 'Z'))};
      return press(dice_.percent(70) ? keys::alt(key.code) : keys::ctrl(key));
  }
  key.ctrl = dice_.percent(10);
  key.shift = dice_.percent(10);
  press(key);
}

void RandomUser::press(ui::Key key) { send(input::KeyPress{key}, "key " + name_of(key)); }

// The later steps of a gesture are dropped once the first has closed the window or put something over it.
void RandomUser::send(Action action, const std::string& description) {
  const std::vector<int> usable = screen_.usable_windows();
  // window_ may be out of date by now, so the live state decides. What is dropped does not reach
  // the journal.
  if (screen_.question() || usable.empty() || usable.front() != window_.id) return;
  // Written before the action is given, so the journal already holds the step if the program fails
  // on it.
  journal_.add(concat("[", window_.title, "] ", description));
  screen_.give({window_.id, std::move(action)});
  screen_.wait_until_at_rest();
}

}  // namespace zelvor::testing
