/*
 * Keeps one page of a database view on show with one row selected, and leaves the other rows in
 * the database. Refreshing, reloading and locating first work out the selection wanted now (order,
 * range, filters, sorting); if it differs from the one in use, the page is dropped and read anew.
 * The view holds the values of one row at a time, and drawing, walking and update forms all
 * overwrite them, so such work ends by loading the selected row again.
 */
#include "suite/framework/browse.h"

#include <algorithm>
#include <utility>

namespace zelvor::suite {
namespace {

using db::Direction;

// A batch shorter than this tells walk that the list has ended.
constexpr int rows_per_walk_step = 200;
// The number of rows is not known, so the scroll bar pretends that this many pages lie beyond either open end.
constexpr int pages_beyond = 10;

}  // namespace

// Orders

int Browse::add_order(Order order) {
  // The first order added replaces the one given to the constructor, so the numbers handed back
  // start at 0 with the first tab.
  if (!std::exchange(has_tabs_, true)) orders_.clear();
  orders_.push_back(std::move(order));
  return static_cast<int>(orders_.size()) - 1;
}

void Browse::set_order(int number) {
  order_number_ = number;
  // A sorting by column belongs to the order being left. The rows of the new order come in when
  // adopt_selection next compares the selections.
  sorted_by_.reset();
  forget_sorting();
  if (on_order_changed) on_order_changed();
}

bool Browse::sort(std::optional<int> column, bool descending) {
  const std::optional<db::Field> field = column ? view_.field_of(columns_[*column].variable()) : std::nullopt;
  // A column with no database field behind it, or with a blob, cannot be sorted by; the sorting in
  // force then stays. No column at all clears it.
  if (column && (!field || field->column().blob)) return false;
  sorted_by_ = field;
  sorted_descending_ = descending;
  return true;
}

db::Selection Browse::wanted_selection() const {
  // The filters of the order, the caller and the user's query must all hold; one that is not set
  // adds an empty condition. A chosen column brings its own direction, otherwise the order's
  // applies.
  const Order& order = orders_[order_number_];
  return {.key = order.key,
          .range = order.range ? order.range() : Values{},
          .filter = (order.filter ? order.filter() : Condition{}) && (filter ? filter() : Condition{}) && queried(),
          .sorted_by = sorted_by_,
          .descending = sorted_by_ ? sorted_descending_ : order.descending};
}

// Answers true when the selection changed. The page is then empty and the view cleared, so the
// caller has to show rows again before it relies on a selected row.
bool Browse::adopt_selection() {
  db::Selection wanted = wanted_selection();
  if (selection_ && selection_->same_as(wanted)) return false;
  selection_ = std::move(wanted);
  drop_page();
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
                  // The fields are gathered at the first press and the query is kept from then on.
                  // Columns without a database field, and blobs, cannot be asked for.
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
  // Set only where nothing is set yet, so that on a list with a select button, choosing a row
  // selects it instead of opening the form, whichever button is made first.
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
  // When the row has gone meanwhile, reload moves to a neighbour or leaves the list empty. The key
  // then differs from the one noted before, and the form is not opened on the wrong row.
  reload();
  if (request == InsertRecord) {
    view_.clear();
  } else if (view_.current_key() != listed) {
    return context_.screen.message("El registro ya no está en la lista.", "Atención", Icon::warning);
  }
  returning_to_selection([&] {
    // After a completed insert or change, the view's key is that of the saved row, which is looked
    // for in the list. A cancelled form, a deletion, or a saved row that the filters leave out
    // falls back on reload.
    if (update(request) != RequestCompleted || request == DeleteRecord || !select_key(view_.current_key())) reload();
  });
}

// Paging

Browse::Browse(Context& context, db::View view, std::vector<Column> columns, Order order)
    : PagedRows(pages_beyond),
      context_(context),
      view_(std::move(view)),
      columns_(std::move(columns)),
      orders_{std::move(order)} {
  describe_columns(columns_);
}

void Browse::refresh() {
  if (adopt_selection()) {
    show_from_end(true);
  } else {
    fit_if_resized();
  }
  const Values key = has_selection() ? selected()->row.primary_key : Values{};
  // The key is stored before the handler runs, so a refresh from within the handler does not
  // announce the same row again. An empty list counts as an empty key.
  if (std::exchange(announced_, key) != key && on_new_selection) on_new_selection();
}

std::vector<BrowseRow> Browse::read_from_end(bool forward, int limit) {
  std::vector<BrowseRow> rows;
  for (db::ViewRow& row :
       view_.read(context_.sql, *selection_, forward ? Direction::forward : Direction::backward, limit))
    rows.push_back({.row = std::move(row)});
  return rows;
}

std::vector<BrowseRow> Browse::read_beyond(const BrowseRow& from, bool forward, int limit) {
  std::vector<BrowseRow> rows;
  for (db::ViewRow& row : view_.read_beyond(context_.sql, *selection_, from.row,
                                            forward ? Direction::forward : Direction::backward, limit))
    rows.push_back({.row = std::move(row)});
  return rows;
}

void Browse::entering(BrowseRow& row) {
  // The cells are made from the columns' variables, so the row has to be in the view first. This
  // leaves the view on the row drawn, not on the selected one.
  view_.load(row.row);
  row.cells.clear();
  for (const Column& column : columns_) row.cells.push_back(column.cell());
}

void Browse::load_selected() { has_selection() ? view_.load(selected()->row) : view_.clear(); }

void Browse::returning_to_selection(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception&) {
    // The selected row is put back after a failure too, before the error goes on to the caller.
    load_selected();
    throw;
  }
  load_selected();
}

void Browse::go_to_first() {
  adopt_selection();
  show_from_end(true);
}

void Browse::go_to_last() {
  adopt_selection();
  show_from_end(false);
}

void Browse::move_by(int rows) {
  // Moving by hand ends the search, so the next letter typed starts a new one.
  typed_.clear();
  PagedRows::move_by(rows);
}

// Finding rows

void Browse::locate(const Value& value) {
  adopt_selection();
  std::optional<db::ViewRow> found = view_.locate(context_.sql, *selection_, value);
  // When nothing is found for the value, the end of the list is shown.
  found ? show_around({.row = std::move(*found)}, 0) : show_from_end(false);
}

bool Browse::select_key(const Values& primary_key) {
  // Whether the page was dropped decides the place: a kept page shows the row where the selection
  // stood, a dropped one halfway down, at place 10 of 20.
  const bool was_void = adopt_selection();
  std::optional<db::ViewRow> found = view_.find(context_.sql, *selection_, primary_key);
  if (found) {
    show_around({.row = *found}, was_void ? page_size() / 2 : selected_place());
  } else if (was_void) {
    show_from_end(true);
  } else {
    // The key is not in the list: the page and the selection stay as they were, and false tells
    // the caller.
    load_selected();
  }
  return found.has_value();
}

void Browse::reload() {
  if (adopt_selection() || !has_selection()) return show_from_end(true);
  // A copy, because select_key may replace the page that holds the selected row.
  const db::ViewRow current = selected()->row;
  if (select_key(current.primary_key)) return;
  // The selected row has gone, so the one after it takes its place on the page; if it was the
  // last, the end of the list is shown.
  std::vector<db::ViewRow> next = view_.read_beyond(context_.sql, *selection_, current, Direction::forward, 1);
  next.empty() ? show_from_end(false) : show_around({.row = std::move(next.front())}, selected_place());
}

void Browse::redraw() {
  for (BrowseRow& row : page()) entering(row);
  load_selected();
}

void Browse::take_character(char32_t character) {
  const bool steps = orders_[order_number_].locator == Locator::step;
  const bool erases = character == keys::backspace.code;
  if (!has_selection() || (steps && erases)) return;
  if (steps) typed_.clear();
  // Letters gather in upper case, as starts_so compares them. The max keeps the subtraction from
  // going below zero: erasing takes a length of 3 to 2, and leaves 0 at 0.
  typed_ = erases ? left(typed_, std::max<std::size_t>(length(typed_), 1) - 1) : typed_ + upper(to_utf8(character));

  const auto starts_so = [this](const db::ViewRow& row) {
    return upper(row.position.front().text()).starts_with(typed_);
  };
  // Typing the same letter again steps through the rows that begin with it. From the last of them
  // the search below starts over with that letter.
  if (steps && starts_so(selected()->row)) {
    const auto next = view_.read_beyond(context_.sql, *selection_, selected()->row, Direction::forward, 1);
    if (!next.empty() && starts_so(next.front())) return move_by(1);
  }
  try {
    const Value typed = Picture::of(*view_.leading_field(*selection_).column().type).read(typed_);
    locate(typed);
  } catch (const db::DatabaseError&) {
    // Caught ahead of the general Error, so that a database failure reaches the caller and is not
    // taken for an unreadable letter.
    throw;
  } catch (const Error&) {
    context_.screen.beep();  // a letter, where the list is ordered by a number or date
  }
}

// Reads batches from the given row, itself left out, or from an end of the list when there is
// none, and loads each row before asking stop. True means that stop ended the walk. A list of
// exactly 200 rows takes a second, empty read to find its end.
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
  // Brings the selection up to date first, so that the visits cover the rows that the filters want
  // now. Each visit reads its row through the view.
  refresh();
  returning_to_selection([&] {
    walk(std::nullopt, Direction::forward, [&](const db::ViewRow&) {
      visit();
      return false;
    });
  });
}

bool Browse::select_next(Direction direction, const std::function<bool()>& wanted) {
  if (!has_selection()) return false;
  bool found = false;
  returning_to_selection([&] {
    // The search begins beyond the selected row, which is not tested itself. The page changes only
    // on a match; otherwise the selection stays where it was.
    found = walk(selected()->row, direction, [&](const db::ViewRow& row) {
      if (!wanted()) return false;
      show_around({.row = row}, selected_place());
      return true;
    });
  });
  return found;
}

}  // namespace zelvor::suite
