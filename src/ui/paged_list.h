#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "ui/list.h"

namespace zelvor::ui {

// The paging of a list that holds only the rows in view and asks for those beyond them, so that moving through it
// costs the same however many rows there are. What derives from it says where the rows come from and how they look.
template <class Row>
class PagedRows : public List {
 public:
  bool has_selection() const override { return !page_.empty(); }

  void move_by(int rows) override {
    if (page_.empty()) return go_to_first();
    extend(true, selected_ + rows - (static_cast<int>(page_.size()) - 1));
    extend(false, -(selected_ + rows));
    select(selected_ + rows);
    fit_page();
  }
  void go_to_first() override { show_from_end(true); }
  void go_to_last() override { show_from_end(false); }

 protected:
  // The scroll bar pretends that this many pages lie beyond an end that is not known to be one.
  explicit PagedRows(int pages_beyond) : pages_beyond_(pages_beyond) {}

  // Up to `limit` rows from the first one on, or from the last one back; nearest the end first.
  virtual std::vector<Row> read_from_end(bool forward, int limit) = 0;
  // Up to `limit` rows beyond `from`, nearest first.
  virtual std::vector<Row> read_beyond(const Row& from, bool forward, int limit) = 0;
  virtual std::vector<Cell> cells(Row& row) = 0;
  // A row read is taking its place in the page.
  virtual void entering(Row&) {}
  // The page has been filled or cut to its size, or another row is the selected one.
  virtual void page_fitted() {}

  // Null when the list is empty.
  Row* selected() { return page_.empty() ? nullptr : &page_[selected_]; }
  const Row* selected() const { return page_.empty() ? nullptr : &page_[selected_]; }
  // Where the selected row stands in view.
  int selected_place() const { return selected_; }
  std::deque<Row>& page() { return page_; }
  // Leaves the list empty until it is shown again.
  void drop_page() { page_.clear(); }
  // Counts the times the selection has moved, or the rows have been read again.
  long moves() const { return moves_; }

  void show_from_end(bool forward) {
    std::vector<Row> found = read_from_end(forward, page_size() + 1);
    const bool whole_list = std::ssize(found) <= page_size();
    if (!whole_list) found.pop_back();
    if (!forward) std::ranges::reverse(found);
    ++moves_;
    page_.clear();
    for (Row& row : found) take(std::move(row), true);
    selected_ = forward || page_.empty() ? 0 : static_cast<int>(page_.size()) - 1;
    at_start_ = forward || whole_list;
    at_end_ = !forward || whole_list;
    fit_page();
  }

  // Shows the row selected, with up to that many rows above it in view.
  void show_around(Row row, int place_in_view) {
    ++moves_;
    page_.clear();
    take(std::move(row), true);
    selected_ = 0;
    at_end_ = false;
    // With nothing above it in view, the scroll bar still has to know whether the list starts here.
    at_start_ = place_in_view == 0 && read_beyond(page_.front(), false, 1).empty();
    extend(false, place_in_view);
    fit_page();
  }

  // Fills the page, or drops the rows that it has no room for, keeping the selected one.
  void fit_page() {
    fitted_size_ = page_size();
    if (!at_end_) extend(true, fitted_size_ - static_cast<int>(page_.size()));
    if (!at_start_) extend(false, fitted_size_ - static_cast<int>(page_.size()));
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
    page_fitted();
  }
  // After the list has been given another height.
  void fit_if_resized() {
    if (fitted_size_ != page_size()) fit_page();
  }

  void fill(ListState& state) override {
    for (Row& row : page_) state.rows.push_back(cells(row));
    state.selected = page_.empty() ? -1 : selected_;
    bar(state);
  }
  void select_in_view(int row) override {
    if (row < std::ssize(page_)) move_by(row - selected_);
  }
  void scroll_by(int rows) override {
    if (page_.empty()) return;
    const int place_in_view = selected_;
    move_by(rows > 0 ? static_cast<int>(page_.size()) - 1 - selected_ + rows : rows - selected_);
    select_in_view(place_in_view);
  }
  void scroll_to(int first) override {
    if (first <= 0) return go_to_first();
    ListState shown;
    bar(shown);
    if (first >= shown.total - std::ssize(page_)) return go_to_last();
    scroll_by(std::clamp(first - shown.first, -page_size(), page_size()));
  }

 private:
  // Only the rows in view are known: the scroll bar says whether there are more on either side.
  void bar(ListState& state) const {
    const int beyond = page_.empty() ? 0 : pages_beyond_ * page_size();
    state.first = at_start_ ? 0 : beyond;
    state.total = state.first + static_cast<int>(page_.size()) + (at_end_ ? 0 : beyond);
  }

  void select(int place) {
    const int chosen = std::clamp(place, 0, std::max(0, static_cast<int>(page_.size()) - 1));
    if (chosen != selected_) ++moves_;
    selected_ = chosen;
  }

  void take(Row row, bool at_back) {
    entering(row);
    at_back ? page_.push_back(std::move(row)) : page_.push_front(std::move(row));
  }

  // Adds up to that many rows at one end of the page. An end once reached is asked again, for the rows added since.
  void extend(bool forward, int rows) {
    if (rows <= 0 || page_.empty()) return;
    // One more than is shown tells whether the list ends here.
    std::vector<Row> found = read_beyond(forward ? page_.back() : page_.front(), forward, rows + 1);
    (forward ? at_end_ : at_start_) = std::ssize(found) <= rows;
    if (std::ssize(found) > rows) found.pop_back();
    for (Row& row : found) take(std::move(row), forward);
    if (!forward) selected_ += static_cast<int>(found.size());
  }

  const int pages_beyond_;
  std::deque<Row> page_;
  int selected_ = 0;
  int fitted_size_ = 0;
  // Known to be no rows before the page; after it.
  bool at_start_ = true;
  bool at_end_ = true;
  long moves_ = 0;
};

// Where a paged list's rows come from. Each row carries what its source needs to find the rows beyond it.
template <class Row>
struct PageSource {
  // Up to `limit` rows from the first one on, or from the last one back; nearest the end first.
  std::function<std::vector<Row>(bool forward, int limit)> from_end;
  // Up to `limit` rows beyond `from`, nearest first.
  std::function<std::vector<Row>(const Row& from, bool forward, int limit)> beyond;
};

// A paged list of rows that carry their own values, shown through columns.
template <class Row>
class PagedList : public PagedRows<Row> {
 public:
  using Column = ListColumn<Row>;

  explicit PagedList(std::vector<Column> columns) : PagedRows<Row>(1), columns_(std::move(columns)) {
    this->describe_columns(columns_);
  }

  // Shows the source's rows from the first one.
  void show(PageSource<Row> source) {
    source_ = std::move(source);
    this->go_to_first();
  }

  using PagedRows<Row>::selected;
  // Every row, from the first, read a page at a time.
  void for_each_row(const std::function<void(const Row&)>& visit) const {
    if (!source_.from_end) return;
    std::vector<Row> rows = source_.from_end(true, reading);
    while (!rows.empty()) {
      for (const Row& row : rows) visit(row);
      rows = source_.beyond(rows.back(), true, reading);
    }
  }

  void refresh() override {
    this->fit_if_resized();
    if (std::exchange(announced_, this->moves()) != this->moves() && this->on_new_selection) this->on_new_selection();
  }

 protected:
  std::vector<Row> read_from_end(bool forward, int limit) override {
    return source_.from_end ? source_.from_end(forward, limit) : std::vector<Row>{};
  }
  std::vector<Row> read_beyond(const Row& from, bool forward, int limit) override {
    return source_.beyond(from, forward, limit);
  }
  std::vector<Cell> cells(Row& row) override {
    std::vector<Cell> made;
    for (const Column& column : columns_) made.push_back(column.cell(row));
    return made;
  }
  bool sort(std::optional<int>, bool) override { return false; }
  CellAccess selected_cell(int column) override { return columns_[column].access(*selected()); }

 private:
  static constexpr int reading = 200;

  std::vector<Column> columns_;
  PageSource<Row> source_;
  // Tells on_new_selection when the selection has moved.
  long announced_ = -1;
};

}  // namespace zelvor::ui
