#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/view.h"
#include "suite/framework/query_form.h"
#include "suite/framework/window_manager.h"
#include "ui/list.h"
#include "ui/paged_list.h"

namespace zelvor::suite {

// What typing into the list does. The other two ways to search are fields of the window: an entry whose handler
// calls locate(), and a live entry whose variable is part of the filter.
enum class Locator {
  // Goes to the next row that starts with the character.
  step,
  // Goes to the first row that starts with all that was typed so far.
  incremental,
};

// One way to list a view. Range and filter are asked after every event, and the list follows their answers; they
// must not read the view's own records, which change with the selected row.
struct Order {
  // A key of the view's first table; its primary key when null.
  const db::Index* key = nullptr;
  // Values of the key's leading columns.
  std::function<Values()> range;
  std::function<Condition()> filter;
  bool descending = false;
  Locator locator = Locator::step;
};

// A row of a browse's page, with its cells worked out while the view's records held it.
struct BrowseRow {
  db::ViewRow row;
  std::vector<ui::Cell> cells;
};

// A list over a view of the database that holds one page of rows, however many there are. Between events the view's
// records hold the selected row, or are clear when there is none.
class Browse : public ui::PagedRows<BrowseRow> {
 public:
  using Column = ui::ListColumn<>;

  Browse(Context& context, db::View view, std::vector<Column> columns, Order order = {});

  // A tab that lists in its own order while it is the current one. The first one declared is the first order. The
  // clerk who chooses it goes on to the list, whose rows the keys then move.
  Tab tab(std::string title, Order order, const std::derived_from<ui::Control> auto&... controls) {
    Tab made{std::move(title), controls...};
    made.on_selected([this, number = add_order(std::move(order))] { set_order(number); });
    made.focuses(*this);
    return made;
  }
  // From 0.
  int order_number() const { return order_number_; }

  // Chooses the selected row, as Enter and a double click then do.
  Button select_button(WindowManager& window, std::string name = "?SELECT", std::string label = "&Elegir");
  // A button that works on the selected row, is disabled without one, and stands in the popup menu.
  Button row_button(std::string name, std::string label, ui::Handler action, ui::Key key_in_list = {});
  // These call `update` with the view's first record cleared or holding the selected row, and then show the outcome.
  Button insert_button(std::string name = "?INSERT", std::string label = "&Agregar");
  Button change_button(std::string name = "?CHANGE", std::string label = "&Cambiar");
  Button delete_button(std::string name = "?DELETE", std::string label = "&Borrar");

  // "&Filtro": the query by example over the columns of stored fields. What it asks applies in every order, beside the
  // order's own and the filter, until it is cleared.
  Button query_button(std::string name = "?QUERY", std::string label = "&Filtro");
  // What it asks now, for a report of the rows listed.
  Condition queried() const { return query_ ? query_->condition() : Condition{}; }

  void move_by(int rows) override;
  void refresh() override;
  void go_to_first() override;
  void go_to_last() override;

  // Goes to the first row whose ordered column is not below the value, or to the last row.
  void locate(const Value& value);
  // Goes to the row with that primary key, if it is listed.
  bool select_key(const Values& primary_key);
  // Reads the rows in view again, after something may have changed them.
  void reload();
  // Works the cells out again, after something other than the rows has changed how they look.
  void redraw();

  // Of all the listed rows, which it asks the database for.
  int count() const { return view_.count(context_.sql, wanted_selection()); }
  // Loads every listed row in turn, from the first.
  void for_each_row(const std::function<void()>& visit);
  // Selects the nearest row beyond the selected one that, once loaded, is wanted.
  bool select_next(db::Direction direction, const std::function<bool()>& wanted);

  // Applies in every order, beside the order's own.
  std::function<Condition()> filter;
  // Opens the form of the view's first record; a completed insert leaves the new row in it.
  std::function<Response(Request)> update;
  ui::Handler on_order_changed;

 protected:
  std::vector<BrowseRow> read_from_end(bool forward, int limit) override;
  std::vector<BrowseRow> read_beyond(const BrowseRow& from, bool forward, int limit) override;
  void entering(BrowseRow& row) override;
  std::vector<ui::Cell> cells(BrowseRow& row) override { return row.cells; }
  void page_fitted() override { load_selected(); }
  bool sort(std::optional<int> column, bool descending) override;
  void take_character(char32_t character) override;
  ui::CellAccess selected_cell(int column) override { return columns_[column].access(); }
  void editing_ended() override { reload(); }

 private:
  int add_order(Order order);
  void set_order(int number);
  db::Selection wanted_selection() const;
  // True when the page is void because other rows, or another order, are wanted now.
  bool adopt_selection();
  void run_update(Request request);

  void load_selected();
  // However the work ends, the records hold the selected row again: the next button must not act on another.
  void returning_to_selection(const std::function<void()>& work);
  bool walk(std::optional<db::ViewRow> from, db::Direction direction,
            const std::function<bool(const db::ViewRow&)>& stop);

  Context& context_;
  db::View view_;
  std::vector<Column> columns_;
  std::vector<Order> orders_;
  bool has_tabs_ = false;
  int order_number_ = 0;
  std::optional<db::Field> sorted_by_;
  bool sorted_descending_ = false;

  std::optional<db::Selection> selection_;
  std::optional<Values> announced_;
  std::optional<QueryByExample> query_;
  std::string typed_;
};

}  // namespace zelvor::suite
