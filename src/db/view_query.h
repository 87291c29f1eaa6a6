#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/condition.h"
#include "db/dialect.h"
#include "db/ordering.h"
#include "db/view.h"

// The statements of a view for one selection, which the choice of a plan and the reading of pages both write from.
namespace zelvor::db {

bool same_field(const Field& a, const Field& b);
// The column of the index at that level.
Field key_field(const Index& key, std::size_t level);
const Index* key_starting_with(const Table& table, const Field& field);

// What a selection makes of a view in SQL: the key that gives the order, the columns of a position, the range and the
// filter as conditions, and the tables joined in the statements.
class ViewQuery {
 public:
  // `key` is the index that the rows are read along.
  ViewQuery(const View& view, const Selection& selection, const Index& key, Engine engine);

  const View& view() const { return view_; }
  const Selection& selection() const { return selection_; }
  const Index& key() const { return key_; }
  // No index gives the order.
  bool sorts() const { return sorts_; }
  // Leading columns of the key that have one value in all selected rows; they are no part of a position.
  std::size_t fixed_levels() const { return fixed_levels_; }
  // The range's value for the next column, when that is a 0 or blank which NULL matches too.
  const std::optional<Value>& zero_or_null() const { return zero_or_null_; }
  const std::vector<OrderTerm>& order() const { return order_; }
  const Condition& range() const { return range_; }
  // The selection's filter, which sees the record of a missing joined row as blank.
  const Condition& filter() const { return filter_; }
  // The tables of the statements, as they follow "from".
  const std::string& from() const { return from_; }
  // The positions in the view of the tables that the statements join, in the order that they are joined.
  const std::vector<std::size_t>& joined_in_sql() const { return joined_in_sql_; }

  std::size_t tables() const { return view_.tables_.size(); }
  const Table& table(std::size_t position) const { return *view_.tables_[position].table; }
  // The field that a joined table is joined by, where its primary key has one column.
  std::optional<Field> joined_by(std::size_t position) const;
  // For a joined table, the table and column that each column of its primary key is taken from.
  const std::vector<std::pair<std::size_t, std::size_t>>& sources(std::size_t position) const {
    return sources_[position];
  }
  std::string alias(std::size_t table) const;
  // Whether the SQL speaks of a column of that table.
  bool mentions(std::string_view sql, std::size_t table) const;

  // Left to itself, Firebird sometimes sorts a whole range to find one page of it.
  std::string plan_clause(const std::string& first_table_access) const;
  // The position, and then the whole record with those of the tables joined in SQL; only its primary key when it
  // would have to go through a sort.
  Condition select_unordered(const Condition& where) const;
  // The columns of the first table's record and then of each table joined in SQL, in that order, which the rows of a
  // page carry so that the joined records are not asked for again.
  std::string record_columns() const;
  // The selected rows of a run.
  Condition condition_of(const Run& run, bool ascending) const { return condition_of(run, ascending, filter_); }
  Condition condition_of(const Run& run, bool ascending, const Condition& filter) const;
  // The terms of the order of a run's walk, without "order by".
  std::string order_by(const Run& run, bool ascending) const;

 private:
  void choose_order();
  void choose_joins();
  void add_join(std::size_t position);
  // The table of the view and the column of it that a variable is the field of.
  std::pair<std::size_t, std::size_t> source_of(const Variable& variable) const;

  const View& view_;
  const Selection& selection_;
  const Index& key_;
  Engine engine_;
  bool sorts_;
  std::size_t fixed_levels_ = 0;
  std::optional<Value> zero_or_null_;
  std::vector<OrderTerm> order_;
  Condition range_;
  Condition filter_;
  std::string from_;
  std::vector<std::size_t> joined_in_sql_;
  std::vector<std::vector<std::pair<std::size_t, std::size_t>>> sources_;
};

}  // namespace zelvor::db
