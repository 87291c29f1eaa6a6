/*
 * Turns what a clerk would do into ui::Input values for the window in front, and reads back what
 * its controls show. A step on a control copies the front window, finds the control in the copy,
 * checks that a user could use it, and sends input with its id through screen, which returns once
 * the threads are idle again. Such a copy does not follow the window, so whatever depends on the
 * outcome of an input has to read the window anew. A message in front blocks the methods that
 * start from working_window; answer and message read it through window instead.
 */
#include "support/user/scripted_user.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/concat.h"
#include "runtime/text.h"
#include "support/user/window_reading.h"

namespace zelvor::testing {
namespace {

namespace input = ui::input;
namespace keys = ui::keys;
using ui::ControlState;
using ui::Kind;
using ui::WindowState;

[[noreturn]] void cannot(const auto&... pieces) { throw std::runtime_error(concat(pieces...)); }

// Captions compare without '&' and outer blanks, so "&Guardar" answers to "Guardar".
std::string plain(std::string_view caption) { return trim(replace_all(caption, "&", "")); }

// The result refers into window, so window must outlive it. A name match comes before a caption
// match and ignores case; it also returns hidden controls, which callers that need a usable one
// must refuse themselves.
const ControlState& find(const WindowState& window, std::string_view name) {
  for (const ControlState& control : window.controls) {
    if (control.name.size() == name.size() && equal_ignoring_case(control.name, name)) return control;
  }
  for (const ControlState& control : window.controls) {
    if (plain(control.look.label) == plain(name) && is_shown(window, control.id)) return control;
  }
  cannot("\"", window.title, "\" has no control ", name);
}

const ui::ListState& list_of(const ControlState& control) {
  if (!control.list) cannot(control.name, " is no list");
  return *control.list;
}

int column_of(const ui::ListState& list, std::string_view heading) {
  if (heading.empty()) return 0;
  const auto found =
      std::ranges::find_if(list.columns, [&](const auto& it) { return trim(it.heading) == trim(heading); });
  if (found == list.columns.end()) cannot("The list has no column ", heading);
  return static_cast<int>(found - list.columns.begin());
}

std::string message_text(const WindowState& box) { return replace_all(find(box, "?TEXT").look.label, "\n", "|"); }

}  // namespace

WindowState ScriptedUser::window() const {
  std::optional<WindowState> front = screen.front_window();
  if (!front) cannot("No window is open");
  return std::move(*front);
}

WindowState ScriptedUser::working_window() const {
  WindowState front = window();
  if (front.is_message) cannot("Unexpected message: ", message_text(front));
  return front;
}

// Unlike key and close, this also reaches a message in front, which answer depends on. Only the id
// is fetched, as no control is looked at.
void ScriptedUser::send(decltype(ui::Input::what) what) {
  const std::optional<int> front = screen.front_window_id();
  if (!front) cannot("No window is open");
  screen.give({*front, std::move(what)});
}

ControlState ScriptedUser::reach(std::string_view name) {
  const WindowState open = working_window();
  const ControlState& control = find(open, name);
  if (!is_shown(open, control.id)) cannot(name, " is hidden");

  const std::vector<input::Choose> tabs = tabs_to_open(open, control.id);
  for (const input::Choose& tab : tabs) send(tab);

  // Choosing tabs runs the program, which may disable or change the control, so it is read again.
  // A tab that was asked for keeps its earlier copy. The temporary window lives until the control
  // is copied out of it.
  const ControlState reached = tabs.empty() || control.kind == Kind::tab ? control : find(working_window(), name);
  if (reached.look.disabled) cannot(name, " is disabled");
  return reached;
}

void ScriptedUser::focus(std::string_view control) { send(input::Focus{reach(control).id}); }

void ScriptedUser::fill(std::string_view field, std::string_view text) {
  const ControlState control = reach(field);
  if ((control.kind != Kind::entry && control.kind != Kind::memo) || control.look.read_only) {
    cannot(field, " cannot be typed into");
  }
  send(input::Focus{control.id});
  // A message that the move brings up makes working_window throw; a focus that stayed elsewhere is
  // caught here, before any text is sent.
  if (working_window().focus != control.id) cannot(field, " did not get the focus");
  send(input::Edit{control.id, std::string(text)});
}

void ScriptedUser::type(std::string_view field, std::string_view text) {
  fill(field, text);
  key(keys::tab);
}

void ScriptedUser::scan(std::string_view text) {
  send(input::Edit{working_window().focus, std::string(text)});
  key(keys::enter);
}

void ScriptedUser::key(ui::Key key) { screen.give({working_window().id, input::KeyPress{key}}); }

void ScriptedUser::press(std::string_view button) {
  const ControlState control = reach(button);
  if (control.kind != Kind::button) cannot(button, " is no button");
  send(input::Press{control.id});
}

void ScriptedUser::check(std::string_view box, bool checked) {
  const ControlState control = reach(box);
  if (control.kind != Kind::check || control.look.read_only) cannot(box, " cannot be checked");
  // A press toggles the box, so it is sent only when the state differs. Any value other than 1
  // counts as unchecked.
  if ((control.value == 1) != checked) send(input::Press{control.id});
}

void ScriptedUser::choose(std::string_view name, std::string_view choice) {
  const ControlState control = reach(name);
  const auto found = std::ranges::find(control.look.choices, plain(choice), plain);
  if (found == control.look.choices.end() || control.look.read_only) cannot(name, " does not offer ", choice);
  send(input::Choose{control.id, static_cast<int>(found - control.look.choices.begin())});
}

void ScriptedUser::tab(std::string_view tab) {
  // reach does the work: tabs_to_open counts the tab asked for among those to open, and yields
  // nothing when it is open already.
  if (reach(tab).kind != Kind::tab) cannot(tab, " is no tab");
}

void ScriptedUser::close() { screen.give({working_window().id, input::Close{}}); }

void ScriptedUser::click(std::string_view list, int row, std::string_view heading, input::Click::How how) {
  const ControlState control = reach(list);
  // Only the upper end is checked: menu passes the selected row, which is negative when there is
  // none. list_of also makes sure that control.list can be dereferenced below.
  if (row >= std::ssize(list_of(control).rows)) cannot(list, " shows no row ", row);
  send(input::Click{control.id, row, column_of(*control.list, heading), how});
}

void ScriptedUser::click(std::string_view list, int row, std::string_view heading) {
  click(list, row, heading, input::Click::How::once);
}

void ScriptedUser::double_click(std::string_view list, int row, std::string_view heading) {
  click(list, row, heading, input::Click::How::twice);
}

void ScriptedUser::select_row(std::string_view name, std::string_view cell) {
  focus(name);
  key(keys::home);
  // Home makes the search start at the first row. Each round reads the page anew, and the search
  // ends when Page Down has left the list equal to the round before.
  for (ui::ListState list, earlier; (list = list_of(control(name))) != earlier; earlier = list) {
    for (int row = 0; row < std::ssize(list.rows); ++row) {
      if (std::ranges::find(list.rows[row], cell, &ui::Cell::text) == list.rows[row].end()) continue;
      // Arrow keys walk from the selected row to the match, one row a key: from row 4 to row 1
      // takes three Ups, and none are sent when the two are equal. The match is by whole cell
      // text, in any column.
      for (int at = list.selected; at != row; at += row > at ? 1 : -1) key(row > at ? keys::down : keys::up);
      return;
    }
    key(keys::page_down);
  }
  cannot(name, " has no row with ", cell);
}

void ScriptedUser::pick(std::string_view cell, std::string_view list) {
  const WindowState open = working_window();
  const auto first = std::ranges::find(open.controls, Kind::list, &ControlState::kind);
  if (first == open.controls.end()) cannot("\"", open.title, "\" has no list to pick from");
  select_row(list.empty() ? first->name : list, cell);
  key(keys::enter);
}

void ScriptedUser::edit_cell(std::string_view list, int row, std::string_view heading, std::string_view text) {
  double_click(list, row, heading);
  const ControlState opened = control(list);
  // Without this check scan would type into whatever has the focus, even if the double click
  // opened no editor or one in another column.
  if (!opened.list->editor || opened.list->editor->column != column_of(*opened.list, heading)) {
    cannot("Column ", heading, " cannot be edited");
  }
  scan(text);
}

void ScriptedUser::click_heading(std::string_view list, std::string_view heading) {
  const ControlState control = reach(list);
  send(input::ClickHeading{control.id, column_of(list_of(control), heading)});
}

void ScriptedUser::menu(std::string_view list, std::string_view item) {
  click(list, list_of(reach(list)).selected, {}, input::Click::How::right);
  const std::optional<ui::Output> question = screen.question();
  if (!question) cannot(list, " has no popup menu");
  const std::vector<ui::MenuItem>& items = std::get<ui::output::Popup>(*question).items;
  const auto found = std::ranges::find_if(items, [&](const auto& it) { return plain(it.text) == plain(item); });
  if (found == items.end() || !found->enabled) cannot("The popup menu does not offer ", item);
  // Replies count items from 1: the item at index 1 answers 2.
  screen.reply({.number = static_cast<int>(found - items.begin()) + 1});
}

void ScriptedUser::resize(std::string_view list, int rows) { send(input::PageSize{control(list).id, rows}); }

void ScriptedUser::choose_file(std::string path) { screen.reply({.text = std::move(path)}); }

bool ScriptedUser::has_message() const {
  const std::optional<WindowState> front = screen.front_window();
  return front && front->is_message;
}

std::string ScriptedUser::answer(std::string_view button) {
  const WindowState box = window();
  if (!box.is_message) cannot("No message is shown over \"", box.title, "\"");
  // box was copied before the press, so its text can still be returned after the message closes.
  // Without a button the press goes to the control that has the focus.
  send(input::Press{button.empty() ? box.focus : find(box, button).id});
  return message_text(box);
}

std::string ScriptedUser::message() const {
  const WindowState box = window();
  if (!box.is_message) cannot("No message is shown over \"", box.title, "\"");
  return message_text(box);
}

void ScriptedUser::switch_to(std::string_view title) {
  for (const WindowState& open : screen.windows()) {
    if (open.title == title) return screen.raise(open.id);
  }
  cannot("No window is called ", title);
}

ControlState ScriptedUser::control(std::string_view name) const { return find(working_window(), name); }

std::string ScriptedUser::shown(std::string_view name) const {
  const WindowState open = working_window();
  const ControlState& control = find(open, name);
  switch (control.kind) {
    case Kind::output:
    case Kind::entry:
    case Kind::memo:
    case Kind::list:
      return control.text;
    case Kind::options:
    case Kind::drop_down:
      return control.value < 0 ? "" : plain(control.look.choices[control.value]);
    case Kind::sheet:
      // value counts among the sheet's children, not the window's controls: with children 3 and 7,
      // a value of 1 leads to control 7.
      return plain(open.controls[children_of(open, control.id)[control.value]].look.label);
    default:
      return plain(control.look.label);
  }
}

bool ScriptedUser::is_visible(std::string_view name) const {
  const WindowState open = working_window();
  return is_shown(open, find(open, name).id);
}

std::string ScriptedUser::focused() const {
  const WindowState open = working_window();
  return open.focus < 0 ? "" : open.controls[open.focus].name;
}

Rows ScriptedUser::rows(std::string_view name, const Texts& headings) const {
  const ui::ListState list = list_of(control(name));
  Rows rows;
  for (const std::vector<ui::Cell>& cells : list.rows) {
    Texts& row = rows.emplace_back();
    for (const std::string& heading : headings) row.push_back(cells[column_of(list, heading)].text);
    // With headings the row is complete here, in the order asked for; without any, the loop above
    // added nothing and all cells follow.
    if (!headings.empty()) continue;
    for (const ui::Cell& cell : cells) row.push_back(cell.text);
  }
  return rows;
}

Texts ScriptedUser::column(std::string_view list, std::string_view heading) const {
  Texts cells;
  for (const Texts& row : rows(list, {std::string(heading)})) cells.push_back(row.front());
  return cells;
}

std::string ScriptedUser::selected(std::string_view name, std::string_view heading) const {
  const ui::ListState list = list_of(control(name));
  return list.selected < 0 ? "" : list.rows[list.selected][column_of(list, heading)].text;
}

}  // namespace zelvor::testing
