#include "suite/framework/browse.h"

#include <algorithm>
#include <utility>

namespace zelvor::suite {
namespace {

using db::Direction;

constexpr int rows_per_walk_step = 200;
// The number of rows is not known, so the scroll bar pretends that this many pages lie beyond either open end.
constexpr int pages_beyond = 10;

}  // namespace

Browse::Browse(Context& context, db::View view, std::vector<Column> columns, Order order)
    : context_(context), view_(std::move(view)), columns_(std::move(columns)), orders_{std::move(order)} {
  describe_columns(columns_);
}

// Orders

int Browse::add_order(Order order) {
  if (!std::exchange(has_tabs_, true)) orders_.clear();
  orders_.push_back(std::move(order));
  return static_cast<int>(orders_.size()) - 1;
}

void Browse::set_order(int number) {
  order_number_ = number;
  sorted_by_.reset();
  forget_sorting();
  if (on_order_changed) on_order_changed();
}

bool Browse::sort(std::optional<int> column, bool descending) {
  const std::optional<db::Field> field = column ? view_.field_of(columns_[*column].variable()) : std::nullopt;
  if (column && (!field || field->column().blob)) return false;
  sorted_by_ = field;
  sorted_descending_ = descending;
  return true;
}

db::Selection Browse::wanted_selection() const {
  const Order& order = orders_[order_number_];
  return {.key = order.key,
          .range = order.range ? order.range() : Values{},
          .filter = (order.filter ? order.filter() : Condition{}) && (filter ? filter() : Condition{}) && queried(),
          .sorted_by = sorted_by_,
          .descending = sorted_by_ ? sorted_descending_ : order.descending};
}

bool Browse::adopt_selection() {
  db::Selection wanted = wanted_selection();
  if (selection_ && selection_->same_as(wanted)) return false;
  selection_ = std::move(wanted);
  page_.clear();
  typed_.clear();
  view_.clear();
  return true;
}

// Buttons

Button Browse::select_button(WindowManager& window, std::string name, std::string label) {
  on_chosen = [this, name] { this->window().press(name); };
  Button button = row_button(std::move(name), std::move(label), [this, &window] {
    // The Enter that ends a filter's field must not choose among the rows listed before it.
    if (selection_->same_as(wanted_selection())) window.complete();
  });
  button.icon(Icon::accept).is_default();
  return button;
}

Button Browse::row_button(std::string name, std::string label, ui::Handler action, ui::Key key_in_list) {
  add_to_menu(name, key_in_list);
  Button button{std::move(name), std::move(label), std::move(action)};
  button.enabled_when([this] { return has_selection(); });
  return button;
}

Button Browse::query_button(std::string name, std::string label) {
  Button button{std::move(name), std::move(label), [this] {
                  if (!query_) {
                    std::vector<QueryField> fields;
                    for (const Column& column : columns_) {
                      const Variable variable = column.variable();
                      if (!variable.bound()) continue;
                      const std::optional<db::Field> field = view_.field_of(variable);
                      if (field && !field->column().blob) fields.push_back({column.look.heading, *field});
                    }
                    query_.emplace(std::move(fields));
                  }
                  if (query_->ask(context_.screen)) reload();
                }};
  button.icon(Icon::search);
  return button;
}

Button Browse::insert_button(std::string name, std::string label) {
  add_to_menu(name, keys::insert);
  Button button{std::move(name), std::move(label), [this] { run_update(InsertRecord); }};
  button.icon(Icon::add);
  return button;
}

Button Browse::change_button(std::string name, std::string label) {
  if (!on_chosen) on_chosen = [this, name] { window().press(name); };
  Button button = row_button(std::move(name), std::move(label), [this] { run_update(ChangeRecord); });
  button.icon(Icon::change);
  return button;
}

Button Browse::delete_button(std::string name, std::string label) {
  Button button = row_button(
      std::move(name), std::move(label), [this] { run_update(DeleteRecord); }, keys::del);
  button.icon(Icon::remove);
  return button;
}

void Browse::run_update(Request request) {
  // A form must start from the row as it is now, not as it was when the page was read.
  const Values listed = view_.current_key();
  reload();
  if (request == InsertRecord) {
    view_.clear();
  } else if (view_.current_key() != listed) {
    return context_.screen.message("El registro ya no está en la lista.", "Atención", Icon::warning);
  }
  returning_to_selection([&] {
    if (update(request) != RequestCompleted || request == DeleteRecord || !select_key(view_.current_key())) reload();
  });
}

// Paging

void Browse::refresh() {
  if (adopt_selection()) {
    show_from_end(Direction::forward);
  } else if (fitted_size_ != page_size()) {
    fit_page();
  }
  const Values key = has_selection() ? page_[selected_].row.primary_key : Values{};
  if (std::exchange(announced_, key) != key && on_new_selection) on_new_selection();
}

Browse::ShownRow Browse::shown(db::ViewRow row) {
  view_.load(row);
  ShownRow made{.row = std::move(row)};
  for (const Column& column : columns_) made.cells.push_back(column.cell());
  return made;
}

int Browse::extend(Direction direction, int rows) {
  if (rows <= 0 || page_.empty()) return 0;
  const bool forward = direction == Direction::forward;
  // One more than is shown tells whether the list ends here.
  std::vector<db::ViewRow> found =
      view_.read_beyond(context_.sql, *selection_, (forward ? page_.back() : page_.front()).row, direction, rows + 1);
  (forward ? at_end_ : at_start_) = std::ssize(found) <= rows;
  if (std::ssize(found) > rows) found.pop_back();

  for (db::ViewRow& row : found) {
    forward ? page_.push_back(shown(std::move(row))) : page_.push_front(shown(std::move(row)));
  }
  if (!forward) selected_ += static_cast<int>(found.size());
  return static_cast<int>(found.size());
}

// Fills the page, or drops the rows that it has no room for, keeping the selected one.
void Browse::fit_page() {
  fitted_size_ = page_size();
  if (!at_end_) extend(Direction::forward, fitted_size_ - static_cast<int>(page_.size()));
  if (!at_start_) extend(Direction::backward, fitted_size_ - static_cast<int>(page_.size()));
  while (std::ssize(page_) > fitted_size_) {
    if (selected_ >= fitted_size_) {
      page_.pop_front();
      --selected_;
      at_start_ = false;
    } else {
      page_.pop_back();
      at_end_ = false;
    }
  }
  load_selected();
}

void Browse::load_selected() { has_selection() ? view_.load(page_[selected_].row) : view_.clear(); }

void Browse::returning_to_selection(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception&) {
    load_selected();
    throw;
  }
  load_selected();
}

void Browse::show_from_end(Direction direction) {
  const bool forward = direction == Direction::forward;
  std::vector<db::ViewRow> found = view_.read(context_.sql, *selection_, direction, page_size() + 1);
  const bool whole_list = std::ssize(found) <= page_size();
  if (!whole_list) found.pop_back();
  if (!forward) std::ranges::reverse(found);

  page_.clear();
  for (db::ViewRow& row : found) page_.push_back(shown(std::move(row)));
  selected_ = forward || page_.empty() ? 0 : static_cast<int>(page_.size()) - 1;
  at_start_ = forward || whole_list;
  at_end_ = !forward || whole_list;
  fit_page();
}

void Browse::show_around(db::ViewRow row, int place_in_view) {
  page_ = {shown(std::move(row))};
  selected_ = 0;
  at_end_ = false;
  // With nothing above it in view, the scroll bar still has to know whether the list starts here.
  at_start_ = place_in_view == 0 &&
              view_.read_beyond(context_.sql, *selection_, page_.front().row, Direction::backward, 1).empty();
  extend(Direction::backward, place_in_view);
  fit_page();
}

void Browse::go_to_first() {
  adopt_selection();
  show_from_end(Direction::forward);
}

void Browse::go_to_last() {
  adopt_selection();
  show_from_end(Direction::backward);
}

void Browse::move_by(int rows) {
  typed_.clear();
  if (page_.empty()) return go_to_first();
  extend(Direction::forward, selected_ + rows - (static_cast<int>(page_.size()) - 1));
  extend(Direction::backward, -(selected_ + rows));
  selected_ = std::clamp(selected_ + rows, 0, static_cast<int>(page_.size()) - 1);
  fit_page();
}

void Browse::select_in_view(int row) {
  if (row < std::ssize(page_)) move_by(row - selected_);
}

void Browse::scroll_by(int rows) {
  if (page_.empty()) return;
  const int place_in_view = selected_;
  const int last = static_cast<int>(page_.size()) - 1;
  move_by(rows > 0 ? last - selected_ + rows : rows - selected_);
  select_in_view(place_in_view);
}

void Browse::scroll_to(int first) {
  ui::ListState bar;
  fill(bar);
  if (first <= 0) return go_to_first();
  if (first >= bar.total - std::ssize(page_)) return go_to_last();
  scroll_by(std::clamp(first - bar.first, -page_size(), page_size()));
}

void Browse::fill(ui::ListState& state) {
  for (const ShownRow& row : page_) state.rows.push_back(row.cells);
  state.selected = has_selection() ? selected_ : -1;
  const int beyond = page_.empty() ? 0 : pages_beyond * page_size();
  state.first = at_start_ ? 0 : beyond;
  state.total = state.first + static_cast<int>(page_.size()) + (at_end_ ? 0 : beyond);
}

// Finding rows

void Browse::locate(const Value& value) {
  adopt_selection();
  std::optional<db::ViewRow> found = view_.locate(context_.sql, *selection_, value);
  found ? show_around(std::move(*found), 0) : show_from_end(Direction::backward);
}

bool Browse::select_key(const Values& primary_key) {
  const bool was_void = adopt_selection();
  std::optional<db::ViewRow> found = view_.find(context_.sql, *selection_, primary_key);
  if (found) {
    show_around(*found, was_void ? page_size() / 2 : selected_);
  } else if (was_void) {
    show_from_end(Direction::forward);
  } else {
    load_selected();
  }
  return found.has_value();
}

void Browse::reload() {
  if (adopt_selection() || page_.empty()) return show_from_end(Direction::forward);
  const db::ViewRow current = page_[selected_].row;
  if (select_key(current.primary_key)) return;
  std::vector<db::ViewRow> next = view_.read_beyond(context_.sql, *selection_, current, Direction::forward, 1);
  next.empty() ? show_from_end(Direction::backward) : show_around(std::move(next.front()), selected_);
}

void Browse::redraw() {
  for (ShownRow& row : page_) row = shown(row.row);
  load_selected();
}

void Browse::take_character(char32_t character) {
  const bool steps = orders_[order_number_].locator == Locator::step;
  const bool erases = character == keys::backspace.code;
  if (page_.empty() || (steps && erases)) return;
  if (steps) typed_.clear();
  typed_ = erases ? left(typed_, std::max<std::size_t>(length(typed_), 1) - 1) : typed_ + upper(to_utf8(character));

  const auto starts_so = [this](const db::ViewRow& row) {
    return upper(row.position.front().text()).starts_with(typed_);
  };
  if (steps && starts_so(page_[selected_].row)) {
    const auto next = view_.read_beyond(context_.sql, *selection_, page_[selected_].row, Direction::forward, 1);
    if (!next.empty() && starts_so(next.front())) return move_by(1);
  }
  try {
    const Value typed = Picture::of(*view_.leading_field(*selection_).column().type).read(typed_);
    locate(typed);
  } catch (const db::DatabaseError&) {
    throw;
  } catch (const Error&) {
    context_.screen.beep();  // a letter, where the list is ordered by a number or date
  }
}

bool Browse::walk(std::optional<db::ViewRow> from, Direction direction,
                  const std::function<bool(const db::ViewRow&)>& stop) {
  for (;;) {
    const std::vector<db::ViewRow> rows =
        from ? view_.read_beyond(context_.sql, *selection_, *from, direction, rows_per_walk_step)
             : view_.read(context_.sql, *selection_, direction, rows_per_walk_step);
    for (const db::ViewRow& row : rows) {
      view_.load(row);
      if (stop(row)) return true;
    }
    if (std::ssize(rows) < rows_per_walk_step) return false;
    from = rows.back();
  }
}

void Browse::for_each_row(const std::function<void()>& visit) {
  refresh();
  returning_to_selection([&] {
    walk(std::nullopt, Direction::forward, [&](const db::ViewRow&) {
      visit();
      return false;
    });
  });
}

bool Browse::select_next(Direction direction, const std::function<bool()>& wanted) {
  if (page_.empty()) return false;
  bool found = false;
  returning_to_selection([&] {
    found = walk(page_[selected_].row, direction, [&](const db::ViewRow& row) {
      if (!wanted()) return false;
      show_around(row, selected_);
      return true;
    });
  });
  return found;
}

}  // namespace zelvor::suite
