#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "ui/list.h"

namespace zelvor::ui {

// Where a paged list's rows come from. Each row carries what its source needs to find the rows beyond it.
template <class Row>
struct PageSource {
  // Up to `limit` rows from the first one on, or from the last one back; nearest the end first.
  std::function<std::vector<Row>(bool forward, int limit)> from_end;
  // Up to `limit` rows beyond `from`, nearest first.
  std::function<std::vector<Row>(const Row& from, bool forward, int limit)> beyond;
};

// A list that holds only the rows in view and asks its source for those beyond them, so that moving through it costs
// the same however many rows there are.
template <class Row>
class PagedList : public List {
 public:
  using Column = ListColumn<Row>;

  explicit PagedList(std::vector<Column> columns) : columns_(std::move(columns)) { describe_columns(columns_); }

  // Shows the source's rows from the first one.
  void show(PageSource<Row> source) {
    source_ = std::move(source);
    go_to_first();
  }

  // Null when the list is empty.
  Row* selected() { return page_.empty() ? nullptr : &page_[selected_]; }
  // Every row, from the first, read a page at a time.
  void for_each_row(const std::function<void(const Row&)>& visit) const {
    if (!source_.from_end) return;
    std::vector<Row> rows = source_.from_end(true, reading);
    while (!rows.empty()) {
      for (const Row& row : rows) visit(row);
      rows = source_.beyond(rows.back(), true, reading);
    }
  }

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

  void refresh() override {
    if (fitted_size_ != page_size()) fit_page();
    if (std::exchange(announced_, moves_) != moves_ && on_new_selection) on_new_selection();
  }

 protected:
  void fill(ListState& state) override {
    for (Row& row : page_) {
      std::vector<Cell> cells;
      for (const Column& column : columns_) cells.push_back(column.cell(row));
      state.rows.push_back(std::move(cells));
    }
    state.selected = page_.empty() ? -1 : selected_;
    // Only the rows in view are known: the scroll bar says whether there are more on either side.
    const int beyond = page_.empty() ? 0 : page_size();
    state.first = at_start_ ? 0 : beyond;
    state.total = state.first + static_cast<int>(page_.size()) + (at_end_ ? 0 : beyond);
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
    ListState bar;
    fill(bar);
    if (first >= bar.total - std::ssize(page_)) return go_to_last();
    scroll_by(std::clamp(first - bar.first, -page_size(), page_size()));
  }
  bool sort(std::optional<int>, bool) override { return false; }
  CellAccess selected_cell(int column) override { return columns_[column].access(*selected()); }

 private:
  static constexpr int reading = 200;

  void select(int place) {
    const int chosen = std::clamp(place, 0, std::max(0, static_cast<int>(page_.size()) - 1));
    if (chosen != selected_) ++moves_;
    selected_ = chosen;
  }

  void show_from_end(bool forward) {
    ++moves_;
    page_.clear();
    selected_ = 0;
    at_start_ = at_end_ = true;
    if (!source_.from_end) return;
    std::vector<Row> found = source_.from_end(forward, page_size() + 1);
    const bool whole_list = std::ssize(found) <= page_size();
    if (!whole_list) found.pop_back();
    if (!forward) std::ranges::reverse(found);
    std::ranges::move(found, std::back_inserter(page_));
    selected_ = forward || page_.empty() ? 0 : static_cast<int>(page_.size()) - 1;
    at_start_ = forward || whole_list;
    at_end_ = !forward || whole_list;
    fit_page();
  }

  // Adds up to that many rows at one end of the page.
  void extend(bool forward, int rows) {
    if (rows <= 0 || page_.empty() || (forward ? at_end_ : at_start_)) return;
    // One more than is shown tells whether the list ends here.
    std::vector<Row> found = source_.beyond(forward ? page_.back() : page_.front(), forward, rows + 1);
    (forward ? at_end_ : at_start_) = std::ssize(found) <= rows;
    if (std::ssize(found) > rows) found.pop_back();
    for (Row& row : found) forward ? page_.push_back(std::move(row)) : page_.push_front(std::move(row));
    if (!forward) selected_ += static_cast<int>(found.size());
  }

  // Fills the page, or drops the rows that it has no room for, keeping the selected one.
  void fit_page() {
    fitted_size_ = page_size();
    extend(true, fitted_size_ - static_cast<int>(page_.size()));
    extend(false, fitted_size_ - static_cast<int>(page_.size()));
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
  }

  std::vector<Column> columns_;
  PageSource<Row> source_;
  std::deque<Row> page_;
  int selected_ = 0;
  int fitted_size_ = 0;
  bool at_start_ = true;
  bool at_end_ = true;
  // Tells on_new_selection when the selection has moved.
  long moves_ = 0;
  long announced_ = -1;
};

}  // namespace zelvor::ui
