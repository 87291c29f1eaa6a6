#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "ui/list.h"

namespace zelvor::ui {

// The places of the keys, from the lowest key to the highest or the other way; equal keys keep their order.
std::vector<int> stable_order(const Values& keys, bool descending);

// The paging and selection of a list whose rows are all in memory.
class IndexedList : public List {
 public:
  bool has_selection() const override { return size() > 0; }
  // From 0; -1 when the list is empty.
  int index() const { return std::min(selected_, size() - 1); }
  void select(int index) { selected_ = std::max(0, std::min(index, size() - 1)); }
  void move_by(int rows) override { select(index() + rows); }
  void go_to_first() override { select(0); }
  void go_to_last() override { select(size() - 1); }
  void refresh() override;

 protected:
  virtual int size() const = 0;
  virtual std::vector<Cell> cells(int index) = 0;

  void fill(ListState& state) override;
  void select_in_view(int row) override { select(first_ + row); }
  void scroll_by(int rows) override { scroll_to(first_ + rows); }
  void scroll_to(int first) override;

 private:
  void bring_selection_into_view();

  int selected_ = 0;
  int first_ = 0;
  std::optional<int> announced_;
};

// Shows a vector as it is after every event. Its owner adds, changes and removes rows directly.
template <class Row>
class QueueList : public IndexedList {
 public:
  using Column = ListColumn<Row>;

  QueueList(std::vector<Row>& rows, std::vector<Column> columns) : rows_(rows), columns_(std::move(columns)) {
    describe_columns(columns_);
  }

  // Null when the list is empty.
  Row* selected() const { return has_selection() ? &rows_[index()] : nullptr; }

  // A click on a heading reorders the vector itself.
  bool sortable = false;
  // When set, a click on a heading orders the rows by this instead of by the column's values.
  std::function<void(int column)> orders_by;

 protected:
  std::vector<Row>& rows() const { return rows_; }

  int size() const override { return static_cast<int>(rows_.size()); }

  std::vector<Cell> cells(int index) override {
    std::vector<Cell> cells;
    for (const Column& column : columns_) cells.push_back(column.cell(rows_[index]));
    return cells;
  }

  CellAccess selected_cell(int column) override { return columns_[column].access(*selected()); }

  bool sort(std::optional<int> column, bool descending) override {
    if (!sortable) return false;
    if (column && orders_by) {
      orders_by(*column);
    } else if (column) {
      reorder(columns_[*column], descending);
    }
    return true;
  }

 private:
  void reorder(const Column& column, bool descending) {
    Values keys;
    for (Row& row : rows_) keys.push_back(column.value(row));
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (const int index : stable_order(keys, descending)) sorted.push_back(std::move(rows_[index]));
    rows_ = std::move(sorted);
  }

  std::vector<Row>& rows_;
  std::vector<Column> columns_;
};

}  // namespace zelvor::ui
