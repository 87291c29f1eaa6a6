#include "ui/list.h"

#include <algorithm>

#include "runtime/errors.h"
#include "runtime/text.h"
#include "ui/control_tree.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace zelvor::ui {
namespace {

// The list's own keys that select another row or open another editor.
bool leaves_the_cell(Key key) {
  const Key leaving[] = {
      keys::up, keys::down, keys::page_up, keys::page_down, keys::ctrl(keys::home), keys::ctrl(keys::end), keys::f(2)};
  return std::ranges::find(leaving, key) != std::end(leaving);
}

}  // namespace

Control List::control(std::string name) {
  Control control(Kind::list, std::move(name));
  control.list_ = this;
  return control;
}

void List::attach(Window& window, Control& control) {
  window_ = &window;
  control_ = &control;
}

void List::add_to_menu(std::string button, Key key) { menu_buttons_.emplace_back(std::move(button), key); }

void List::set_format(std::vector<ColumnFormat> format) {
  std::vector<int> named;
  for (const ColumnFormat& column : format) named.push_back(column.column);
  std::ranges::sort(named);
  bool complete = named.size() == columns_.size();
  for (int place = 0; complete && place < std::ssize(named); ++place) complete = named[place] == place;
  format_ = complete ? std::move(format) : std::vector<ColumnFormat>{};
}

void List::drag_as(std::string kind, std::function<std::string()> text) {
  drag_kind_ = std::move(kind);
  drag_text_ = std::move(text);
}

void List::accept_drop(std::string kind, std::function<void(const std::string&)> drop) {
  drop_kind_ = std::move(kind);
  on_drop_ = std::move(drop);
}

ListState List::state() {
  ListState state{.format = format_,
                  .row_height = row_height,
                  .sorted_column = sorted_column_.value_or(-1),
                  .sorted_descending = sorted_descending_,
                  .drag_kind = drag_kind_,
                  .drag_text = drag_text_ && has_selection() ? drag_text_() : "",
                  .drop_kind = drop_kind_};
  for (const ColumnTraits& column : columns_) {
    ColumnLook& look = state.columns.emplace_back(column.look);
    look.heading = window_->session().translate(look.heading);
    look.group = window_->session().translate(look.group);
  }
  fill(state);
  if (editing_ && has_selection()) state.editor = CellEditor{*editing_, columns_[*editing_].has_button};
  return state;
}

void List::resize(int rows) {
  page_size_ = std::max(1, rows);
  refresh();
}

// Keys and clicks

bool List::take_key(Key key) {
  const auto button = std::ranges::find(menu_buttons_, key, &std::pair<std::string, Key>::second);
  if (button != menu_buttons_.end()) {
    window_->press(button->first);
  } else if (key == keys::up || key == keys::down) {
    move_by(key == keys::up ? -1 : 1);
  } else if (key == keys::page_up || key == keys::page_down) {
    move_by_pages(key == keys::page_up ? -1 : 1);
  } else if (key == keys::home || key == keys::ctrl(keys::home)) {
    go_to_first();
  } else if (key == keys::end || key == keys::ctrl(keys::end)) {
    go_to_last();
  } else if (key == keys::menu || key == keys::shift(keys::f(10))) {
    show_menu();
  } else if (key == keys::f(2) && is_editable()) {
    edit();
  } else if (key == keys::enter) {
    return choose_row();
  } else if (key.is_character() || key == keys::backspace) {
    take_character(key.code);
  } else {
    return false;
  }
  return true;
}

void List::take_click(const input::Click& click) {
  if (click.row >= 0) select_in_view(click.row);
  refresh();
  if (click.how == input::Click::How::right) return show_menu();
  if (click.row < 0 || !has_selection() || click.column < 0 || click.column >= std::ssize(columns_)) return;

  if (click.how == input::Click::How::once) {
    if (on_clicked) on_clicked(click.column);
  } else if (!read_only && columns_[click.column].is_editable) {
    edit(click.column);
  } else {
    choose_row();
  }
}

// Each click on one heading goes on to the next of: ascending, descending, the list's own order.
void List::take_heading(int column) {
  if (column < 0 || column >= std::ssize(columns_)) return;
  const bool again = sorted_column_ == column;
  const std::optional<int> next = again && sorted_descending_ ? std::nullopt : std::optional(column);
  const bool descending = again && !sorted_descending_;
  if (!sort(next, descending)) return;
  sorted_column_ = next;
  sorted_descending_ = descending;
}

bool List::choose_row() {
  if (!has_selection() || !(on_chosen || is_editable())) return false;
  on_chosen ? on_chosen() : edit();
  return true;
}

void List::show_menu() {
  std::vector<MenuAction> actions;
  for (const auto& [name, key] : menu_buttons_) {
    const Control& button = window()[name];
    if (!ControlTree::is_visible(button)) continue;
    actions.push_back({button.look().label, [this, name] { window_->press(name); }, !button.is_disabled()});
  }
  for (const auto& section : menu_sections_) {
    if (!actions.empty()) actions.push_back({"-"});
    for (MenuAction& action : section()) actions.push_back(std::move(action));
  }
  if (actions.empty()) return;

  std::vector<MenuItem> items;
  for (const MenuAction& action : actions) items.push_back({action.text, action.enabled, action.checked});
  const int chosen = window_->session().popup(std::move(items));
  if (chosen < 1 || chosen > std::ssize(actions)) return;
  if (const MenuAction& action = actions[chosen - 1]; action.enabled && action.run) action.run();
}

// Editing in place

void List::edit(std::optional<int> column) {
  if (!column) column = next_editable(-1, 1);
  if (!column || read_only || !has_selection() || !columns_.at(*column).is_editable) return;
  window_->select(*control_);
  window_->discard_draft();
  editing_ = column;
}

void List::edit_whole_row() {
  edit();
  editing_whole_row_ = is_editing();
}

std::optional<int> List::next_editable(int from, int step) const {
  if (read_only) return std::nullopt;
  for (int column = from + step; column >= 0 && column < std::ssize(columns_); column += step) {
    const auto arranged = std::ranges::find(format_, column, &ColumnFormat::column);
    if (columns_[column].is_editable && (arranged == format_.end() || !arranged->hidden)) return column;
  }
  return std::nullopt;
}

std::string List::editor_text() {
  if (!editing_ || !has_selection()) return {};
  return columns_[*editing_].picture.show_for_editing(selected_cell(*editing_).variable.get());
}

bool List::take_editing_key(Key key) {
  if (key == keys::escape) {
    stop_editing();
  } else if (key == keys::tab || key == keys::shift(keys::tab) || (key == keys::enter && editing_whole_row_)) {
    step_editor(key.shift ? -1 : 1);
  } else if (key == keys::enter) {
    finish_editing();
  } else if (key == keys::f(4) && columns_[*editing_].has_button) {
    press_cell_button();
  } else if (leaves_the_cell(key)) {
    if (finish_editing()) take_key(key);
  } else {
    return false;
  }
  return true;
}

void List::press_cell_button() {
  if (!editing_ || !has_selection() || !columns_[*editing_].has_button) return;
  if (!selected_cell(*editing_).press_button()) return;
  window_->discard_draft();
  if (on_edited) on_edited();
}

bool List::store_cell() {
  if (!window_->draft_ || !has_selection()) return true;
  const int column = *editing_;
  const std::string typed = valid_utf8(*window_->draft_);
  window_->discard_draft();

  const CellAccess cell = selected_cell(column);
  const Value previous = cell.variable.get();
  try {
    check_typed_characters(typed, false);
    const Picture& picture = columns_[column].picture;
    (picture.empty() ? Picture::of(cell.variable.type()) : picture).read_into(cell.variable, typed);
  } catch (const Error& error) {
    window_->session().message(error.what(), error.title(), Icon::warning);
    return false;
  }

  // The handler may have moved the rows, so the cell is looked for again.
  const auto put_back = [&] {
    if (has_selection()) selected_cell(column).variable.set(previous);
    if (editing_) window_->draft_ = typed;
  };
  bool agreed = false;
  try {
    agreed = cell.edited(previous);
  } catch (const std::exception&) {
    put_back();
    throw;
  }
  if (!agreed) {
    put_back();
  } else if (on_edited) {
    on_edited();
  }
  return agreed;
}

void List::step_editor(int step) {
  if (!store_cell() || !editing_) return;
  const std::optional<int> next = next_editable(*editing_, step);
  if (!next) return stop_editing();
  window_->discard_draft();
  editing_ = next;
}

bool List::finish_editing() {
  if (editing_ && !store_cell()) return false;
  stop_editing();
  return true;
}

void List::stop_editing() {
  if (!editing_) return;
  editing_.reset();
  editing_whole_row_ = false;
  window_->discard_draft();
  editing_ended();
}

}  // namespace zelvor::ui
