/*
 * Turns a view, a selection and an index into the pieces of SQL that statements are put together
 * from. The constructor settles them once: choose_order works out the range and the order, then
 * choose_joins, which reads that order, picks the joined tables and rewrites the filter for them.
 * The other methods build text from this state without changing it. Fields, filter and joins are
 * matched by their SQL text, aliases included.
 */
#include "db/view_query.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "db/record.h"
#include "db/statement_text.h"

namespace zelvor::db {
namespace {

// Whether the rows that have this value stand together in an index, ordered by its next column. Those of a whole day
// do not, nor those that are 0 or NULL.
bool is_one_key_value(const Column& column, const Value& value) {
  if (stored_as_null(value)) return true;
  if (column.time_offset != Column::no_time) return value.kind() == ValueKind::timestamp;
  // In a nullable column an empty value stands for NULL as well, so its rows are not one run of
  // the index.
  return !column.nullable || !value.empty();
}

}  // namespace

// The text includes the alias, so one column in two occurrences of a table counts as two fields.
bool same_field(const Field& a, const Field& b) { return a.sql() == b.sql(); }

Field key_field(const Index& key, std::size_t level) { return {*key.table, key.table->columns[key.columns[level]]}; }

const Index* key_starting_with(const Table& table, const Field& field) {
  const auto found =
      std::ranges::find_if(table.keys, [&](const Index* key) { return same_field(key_field(*key, 0), field); });
  return found == table.keys.end() ? nullptr : *found;
}

// The view, selection and key are held by reference and have to outlive the query. sorts_ is
// worked out from view_ and key_, which have to stay declared before it.
ViewQuery::ViewQuery(const View& view, const Selection& selection, const Index& key, Engine engine)
    : view_(view),
      selection_(selection),
      key_(key),
      engine_(engine),
      sorts_(selection.sorted_by && !same_field(*selection.sorted_by, view.leading_field({&key_, selection.range}))) {
  if (key_.table != &view.table() || selection.range.size() > key_.columns.size()) {
    throw std::logic_error(fmt::format("The key or its range does not fit a view of {}", view.table().name));
  }
  choose_order();
  choose_joins();
}

std::optional<Field> ViewQuery::joined_by(std::size_t position) const {
  const std::vector<Variable>& join_key = view_.tables_[position].key;
  if (join_key.size() != 1) return std::nullopt;
  return view_.field_of(join_key.front());
}

std::string ViewQuery::alias(std::size_t table) const {
  const int occurrence = view_.occurrence(table);
  const std::string_view name = view_.tables_[table].table->name;
  return occurrence == 1 ? std::string(name) : fmt::format("{}{}", name, occurrence);
}

// The dot keeps a table `item` from being found in `item2.name`, its second occurrence.
bool ViewQuery::mentions(std::string_view sql, std::size_t table) const {
  return find_name(upper(sql), upper(alias(table)) + ".") != std::string::npos;
}

std::string ViewQuery::plan_clause(const std::string& first_table_access) const {
  if (engine_ != Engine::firebird) return "";
  std::string plan = fmt::format("{} {}", alias(0), first_table_access);
  // Wraps the plan once per join, in the order of from_: two joins give join (join (first,
  // second), third). The index is that of the primary key, whose columns add_join compares.
  for (const std::size_t table : joined_in_sql_) {
    plan = fmt::format("join ({}, {} index ({}))", plan, alias(table),
                       view_.tables_[table].table->primary_key->ascending_name);
  }
  return joined_in_sql_.empty() ? fmt::format(" plan ({})", plan) : " plan " + plan;
}

Condition ViewQuery::select_unordered(const Condition& where) const {
  std::vector<std::string> columns;
  for (const OrderTerm& term : order_) columns.push_back(term.position_sql());
  if (!sorts_) columns.push_back(record_columns());
  return {fmt::format("select {} from {}{}", zelvor::join(columns, ", "), from_, where_clause(where)), where.values};
}

std::string ViewQuery::record_columns() const {
  std::vector<std::string> columns{statements_of(view_.table()).qualified_columns};
  for (const std::size_t table : joined_in_sql_) {
    const Table& of = *view_.tables_[table].table;
    for (const Column& column : of.columns) columns.push_back(fmt::format("{}.{}", alias(table), column.name));
  }
  return zelvor::join(columns, ", ");
}

// Of several bounds on a column Firebird gives the index the last, until it has one at each end. So that it starts
// where the run does, and not where the filter does, it is kept from seeing the filter's bounds on that side.
Condition ViewQuery::condition_of(const Run& run, bool ascending, const Condition& filter) const {
  Condition selected = range_ && filter;
  if (!sorts_ && !run.column.empty()) {
    // In an ascending run `t.a > ?` becomes `coalesce(t.a, t.a) > ?`, which tests the same but
    // cannot use the index. The run's floor and start are added afterwards and so keep their plain
    // form.
    for (const char* sign : {ascending ? " > " : " < ", ascending ? " >= " : " <= "}) {
      replace_name(selected.sql, run.column + sign + "?", fmt::format("coalesce({0}, {0}){1}?", run.column, sign));
    }
  }
  return run.floor && selected && run.start;
}

std::string ViewQuery::order_by(const Run& run, bool ascending) const {
  std::vector<std::string> terms;
  // The fixed columns have one value in all selected rows and change nothing in the order, but
  // with them the terms follow the key from its first column.
  for (std::size_t level = 0; !sorts_ && level < fixed_levels_; ++level) {
    terms.push_back(key_field(key_, level).sql());
  }
  for (const OrderTerm& term : order_) terms.push_back(run.gathered ? term.sort_sql() : term.sql());
  const std::string_view direction = ascending ? "" : " desc";
  return zelvor::join(terms, fmt::format("{}, ", direction)) + std::string(direction);
}

void ViewQuery::choose_order() {
  for (std::size_t level = 0; level < selection_.range.size(); ++level) {
    const Field field = key_field(key_, level);
    const Value value = comparable_with(field.column(), selection_.range[level]);
    // Only an unbroken run of leading columns counts. With the range (5, 0) and a nullable second
    // column, 5 makes fixed_levels_ 1 and 0 leaves it there, so the next line keeps that 0.
    if (fixed_levels_ == level && is_one_key_value(field.column(), value)) ++fixed_levels_;
    if (fixed_levels_ == level && !sorts_ && value.empty()) zero_or_null_ = value;
    range_ = range_ && field == value;
  }
  // A filter that gives the next column of the key one value is as good as a range.
  const std::vector<Condition> parts = conjuncts_of(selection_.filter);
  // Goes on only when the whole range is fixed, and leaves the key's last column to the order. For
  // a key (a, b, c), the range (5) and the filter `t.b = ?`, fixed_levels_ goes from 1 to 2 and
  // stops.
  while (fixed_levels_ >= selection_.range.size() && fixed_levels_ + 1 < key_.columns.size() &&
         std::ranges::count(parts, key_field(key_, fixed_levels_).sql() + " = ?", &Condition::sql) > 0) {
    ++fixed_levels_;
  }
  // Rows can share a value of the sorted field, so the whole primary key follows it to tell their
  // positions apart.
  if (sorts_) order_.push_back(OrderTerm::sorted(*selection_.sorted_by));
  const Index& rest = sorts_ ? *view_.table().primary_key : key_;
  for (std::size_t level = sorts_ ? 0 : fixed_levels_; level < rest.columns.size(); ++level) {
    order_.push_back(OrderTerm::indexed(key_field(rest, level)));
  }
}

// Joins in SQL only the tables that the filter or the order speaks of, and those that lead to them.
void ViewQuery::choose_joins() {
  const std::string used = selection_.filter.sql + " " + (sorts_ ? order_.front().sql() : "");
  std::vector<bool> needed(view_.tables_.size());
  sources_.resize(needed.size());
  // Goes backwards so that a need passes along a chain: if the filter names table 2, joined by a
  // field of table 1, table 1 is marked before its turn. A table has to be joined by fields of
  // earlier ones.
  for (std::size_t table = needed.size(); table-- > 1;) {
    if (mentions(used, table)) needed[table] = true;
    for (const Variable& variable : view_.tables_[table].key) {
      sources_[table].push_back(source_of(variable));
      if (needed[table]) needed[sources_[table].back().first] = true;
    }
  }
  filter_ = selection_.filter;
  from_ = alias(0);
  for (std::size_t table = 1; table < needed.size(); ++table) {
    if (needed[table]) add_join(table);
  }
}

void ViewQuery::add_join(std::size_t position) {
  const View::Joined& joined = view_.tables_[position];
  const Table& table = *joined.table;
  const int occurrence = view_.occurrence(position);
  std::vector<std::string> matches;
  for (std::size_t i = 0; i < joined.key.size(); ++i) {
    const Field own(table, table.columns[table.primary_key->columns[i]], occurrence);
    // field_of has a value here, since source_of has already thrown for a variable without one.
    matches.push_back(fmt::format("{} = {}", own.sql(), view_.field_of(joined.key[i])->sql()));
  }
  from_ += fmt::format(" left join {} {} on {}", table.name, alias(position), zelvor::join(matches, " and "));
  joined_in_sql_.push_back(position);

  // The record of a missing row is blank, and the filter has to see it so even in columns that are never NULL.
  for (const Column& column : table.columns) {
    if (column.nullable || filter_.sql.find(column.name) == std::string::npos) continue;
    const Field field(table, column, occurrence);
    replace_name(filter_.sql, field.sql(), without_null(field));
  }
}

std::pair<std::size_t, std::size_t> ViewQuery::source_of(const Variable& variable) const {
  const std::optional<Field> field = view_.field_of(variable);
  for (std::size_t table = 0; field && table < view_.tables_.size(); ++table) {
    if (field->sql().starts_with(alias(table) + ".")) {
      // The index is a distance in memory, so column() has to refer to an element of that table's
      // columns and not to a copy.
      return {table, &field->column() - field->table().columns.data()};
    }
  }
  throw std::logic_error(fmt::format("A view of {} joins by a field of none of its records", view_.table().name));
}

}  // namespace zelvor::db
