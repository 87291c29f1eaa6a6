#include "db/view.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <stdexcept>

#include "db/ordering.h"
#include "db/record.h"
#include "db/statement_text.h"

namespace zelvor::db {
namespace {

// What a ViewRow carries: a row for each table of the view, empty where the join found none.
using SharedRow = std::shared_ptr<const Row>;
using JoinedRows = std::vector<SharedRow>;

bool same_field(const Field& a, const Field& b) { return a.sql() == b.sql(); }
Field key_field(const Index& key, std::size_t level) { return {*key.table, key.table->columns[key.columns[level]]}; }

// Whether the rows that have this value stand together in an index, ordered by its next column. Those of a whole day
// do not, nor those that are 0 or NULL.
bool is_one_key_value(const Column& column, const Value& value) {
  if (stored_as_null(value)) return true;
  if (column.time_offset != Column::no_time) return value.kind() == ValueKind::timestamp;
  return !column.nullable || !value.empty();
}

const Index* key_starting_with(const Table& table, const Field& field) {
  const auto found =
      std::ranges::find_if(table.keys, [&](const Index* key) { return same_field(key_field(*key, 0), field); });
  return found == table.keys.end() ? nullptr : *found;
}

// A click on the heading of a column that starts a key needs no sort.
const Index& key_for(const Table& table, const Selection& selection) {
  const Index& given = selection.key ? *selection.key : *table.primary_key;
  if (!selection.sorted_by || !selection.range.empty() || same_field(key_field(given, 0), *selection.sorted_by))
    return given;
  const Index* better = key_starting_with(table, *selection.sorted_by);
  return better ? *better : given;
}

// Whether an index that starts with the field finds the rows that meet the condition.
bool is_search_on(const Field& field, const Condition& condition) {
  const auto is = [&](const std::string& rest) { return condition.sql == fmt::format("{} {}", field.sql(), rest); };
  return is("= ?") || is("< ?") || is("<= ?") || is("> ?") || is(">= ?") ||
         is(fmt::format("in ({})", placeholders(condition.values.size())));
}

// Whether the condition gives the field one value, or one of a list.
bool is_equality_on(const Field& field, const Condition& condition) {
  return condition.sql == fmt::format("{} = ?", field.sql()) ||
         condition.sql == fmt::format("{} in ({})", field.sql(), placeholders(condition.values.size()));
}

// How many leading columns of the index the conditions give values to, past the first, which they only search on.
// Firebird finds the entries for each of several values of a column, but goes by no later column in them: the vouchers
// of a list of types are all of them, whatever their state.
std::size_t given_levels(const Index& index, const std::vector<Condition>& conditions) {
  const auto values_given = [&](std::size_t level) -> std::size_t {
    for (const Condition& part : conditions) {
      if (is_equality_on(key_field(index, level), part)) return part.values.size();
    }
    return 0;
  };
  std::size_t levels = 1;
  if (values_given(0) == 0) return levels;
  while (levels < index.columns.size() && values_given(levels - 1) == 1 && values_given(levels) > 0) ++levels;
  return levels;
}

struct KeyOrder {
  bool operator()(const Values& a, const Values& b) const {
    return std::ranges::lexicographical_compare(a, b, [](const Value& x, const Value& y) { return x.compare(y) < 0; });
  }
};

}  // namespace

// One read of a view: the statements for a selection, and the joined rows met so far.
class View::Reader {
 public:
  Reader(const View& view, Sql& sql, const Selection& selection)
      : view_(view),
        sql_(sql),
        selection_(selection),
        key_(key_for(view.table(), selection)),
        sorts_(selection.sorted_by && !same_field(*selection.sorted_by, view.leading_field({&key_, selection.range}))),
        known_rows_(view.tables_.size()) {
    if (key_.table != &view.table() || selection.range.size() > key_.columns.size()) {
      throw std::logic_error(fmt::format("The key or its range does not fit a view of {}", view.table().name));
    }
    choose_order();
    choose_joins();
  }

  Runs runs_of_all(bool ascending) const { return within_range({Run{}}, ascending); }

  // The runs of rows beyond a position, nearest first. There is no comparison of whole keys in Firebird, so after
  // (a, b, c) come the rest of (a, b), then the rest of (a), then the rest.
  // From `lowest` on: the rows beyond it that share its first `lowest` columns.
  Runs runs_beyond(const Values& position, bool ascending, std::size_t lowest = 0) const {
    if (position.size() != order_.size()) throw std::logic_error("The row was read in another order");
    Runs runs;
    for (std::size_t level = order_.size(); level-- > lowest;) {
      Condition same;
      for (std::size_t i = 0; i < level; ++i) same = same && order_[i].at(position[i]);
      if (level == 0 && zero_or_null_) {
        if (stored_as_null(position.front()) == ascending) runs.push_back(runs_of_all(ascending).back());
        break;
      }
      for (Run& run : order_[level].beyond(position[level], ascending)) {
        run.start = same && run.start;
        run.outermost = level == 0;
        runs.push_back(std::move(run));
      }
    }
    return runs;
  }

  Runs runs_from(const Value& value, bool ascending) const {
    const Field leading = view_.leading_field(selection_);
    Runs runs = (sorts_ ? OrderTerm::sorted(leading) : OrderTerm::indexed(leading)).from(value, ascending);
    for (Run& run : runs) run.outermost = selection_.range.size() == fixed_levels_;
    return within_range(std::move(runs), ascending);
  }

  std::vector<ViewRow> read(Runs runs, bool ascending, int limit) {
    // Firebird would read every row to find that out.
    if (std::ranges::count(conjuncts_of(filter_), no_row()) > 0) return {};
    // Each statement would sort the table again.
    if (sorts_ && runs.size() > 1) runs = {any_of(runs)};
    std::vector<ViewRow> rows;
    for (const Run& run : runs) {
      if (std::ssize(rows) >= limit) break;
      for (const Run& part : parts_that_may_pass(run, ascending)) read_run(part, ascending, limit, rows);
    }
    return rows;
  }

  std::optional<ViewRow> find(const Values& primary_key) {
    const Index& key = *view_.table().primary_key;
    if (primary_key.size() != key.columns.size()) return std::nullopt;
    Condition where = range_ && filter_;
    for (std::size_t i = 0; i < primary_key.size(); ++i) where = where && key_field(key, i) == primary_key[i];

    const Condition statement = select_unordered(where);
    const std::string plan = plan_clause(fmt::format("index ({})", key.ascending_name));
    std::vector<ViewRow> rows;
    for (Row& row : sql_.run(statement.sql + plan, statement.values).rows) add_row(std::move(row), rows);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
  }

  int count() const {
    const Condition where = range_ && filter_;
    const std::string statement = fmt::format("select count(*) from {}{}", from_, where_clause(where));
    return sql_.run(statement, where.values).rows.front().front().integer();
  }

  int count_beyond(Value& after, int limit) const {
    const Field leading = view_.leading_field(selection_);
    const Condition where = range_ && filter_ && only_if(!after.is_null(), leading > after);
    std::vector<std::string> terms;
    for (std::size_t level = 0; level < key_.columns.size(); ++level) terms.push_back(key_field(key_, level).sql());
    const std::string piece =
        fmt::format("select {} as place from {}{}{} order by {}", leading.sql(), from_, where_clause(where),
                    plan_clause(fmt::format("order {}", key_.ascending_name)), zelvor::join(terms, ", "));
    const std::string statement =
        fmt::format("select count(*), max(place) from ({}) piece", sql_.dialect().first(limit, piece));
    const Row counted = sql_.run(statement, where.values).rows.front();
    after = counted[1];
    return counted[0].integer();
  }

 private:
  // The rows read where a walk starts to tell how it goes on.
  static constexpr int sampled = 48;

  static Run any_of(const Runs& runs) {
    Condition any;
    for (const Run& run : runs) any = any || run.start;
    return {.start = any};
  }

  // Firebird would walk the whole index for "0 or NULL", so each of the two gets runs of its own.
  Runs within_range(Runs runs, bool ascending) const {
    if (!zero_or_null_) return runs;
    Runs parts;
    for (const Value& value : ascending ? Values{{}, *zero_or_null_} : Values{*zero_or_null_, {}}) {
      for (Run part : runs) {
        part.start = order_.front().at(value) && part.start;
        part.outermost = false;
        parts.push_back(std::move(part));
      }
    }
    return parts;
  }

  void read_run(const Run& run, bool ascending, int limit, std::vector<ViewRow>& rows) {
    constexpr int sample = sampled;
    if (std::ssize(rows) >= limit) return;
    const bool walks_key =
        !sorts_ && !run.gathered && !(ascending ? key_.ascending_name : key_.descending_name).empty();
    std::vector<FilterIndex> found_by = walks_key ? filter_index_list() : std::vector<FilterIndex>{};
    if (const std::optional<ListWalk> walk = list_walk(run, ascending, found_by)) {
      // The walk finds the list itself; an index that starts with the list's column and finds more of the filter
      // (a type in a state) still tells each walk which rows to skip.
      std::erase_if(found_by, [&](const FilterIndex& other) {
        return same_field(key_field(*other.index, 0), walk->field) && other.served == walk->list;
      });
      return read_merged(*walk, run, ascending, limit, rows, needed_from(found_by, run, ascending, false).indexes);
    }
    const std::optional<std::size_t> level = walked_level(run);
    Plan plan = needed_from(found_by, run, ascending, level.has_value(), sample);
    if (const std::optional<ListWalk> walk = narrowed_list_walk(run, plan.indexes)) {
      std::ranges::replace(plan.indexes, walk->index, walk->narrowing);
      return read_merged(*walk, run, ascending, limit, rows, plan.indexes);
    }
    if (plan.walked) {
      // The rows sampled are the walk's first, and those that meet the filter are taken. Where none of the last of
      // them does, the rows have stopped meeting it: the walk goes on beyond them told afresh, and so stops walking
      // alone where a cluster of such rows ends. Else it walks on alone from where it started.
      const std::size_t taken = rows.size();
      for (const Row& row : *plan.walked) {
        if (std::ssize(rows) >= limit) return;
        if (row.back().integer() == 1) add_row(Row(row.begin(), row.end() - plan.flags), rows);
      }
      if (std::ssize(*plan.walked) < sample || std::ssize(rows) >= limit) return;
      constexpr int tail = sampled / 3;
      if (std::ranges::none_of(*plan.walked | std::views::drop(sample - tail),
                               [](const Row& row) { return row.back().integer() == 1; })) {
        const Row& last = plan.walked->back();
        for (Run rest : runs_beyond(Values(last.begin(), last.begin() + std::ssize(order_)), ascending, *level)) {
          // The NULLs of the column have a run of their own after this one.
          if (!run.floor.empty() && rest.floor.empty() && !rest.gathered && rest.column == run.column) continue;
          if (rest.column == run.column) rest.floor = run.floor && rest.floor;
          read_run(rest, ascending, limit, rows);
        }
        return;
      }
      rows.resize(taken);
    }
    // Asking always for a whole page keeps the text of the statement the same.
    const Condition statement = select(run, ascending, plan.indexes);
    for (Row& row : sql_.run(sql_.dialect().first(limit, statement.sql), statement.values).rows) {
      if (std::ssize(rows) < limit) add_row(std::move(row), rows);
    }
  }

  // The level of the order that a run bounds, where the rows beyond any of its rows at that level and deeper are the
  // rest of the run: not where it holds one value of a column, or the zeros or NULLs, or a text's dictionary order.
  std::optional<std::size_t> walked_level(const Run& run) const {
    if (sorts_ || run.gathered || zero_or_null_ || order_.empty()) return std::nullopt;
    std::size_t level = 0;
    if (!run.column.empty()) {
      const auto found = std::ranges::find(order_, run.column, &OrderTerm::sql);
      if (found == order_.end()) return std::nullopt;
      level = static_cast<std::size_t>(found - order_.begin());
    } else if (!run.start.empty() || !run.floor.empty()) {
      return std::nullopt;
    }
    if (key_field(key_, fixed_levels_ + level).column().type->kind == ValueKind::text) return std::nullopt;
    return level;
  }

  // An index that finds rows of the filter, and what of the filter it finds.
  struct FilterIndex {
    const Index* index;
    Condition served;
  };

  // A filter's list of a few values of one column, and an index on that column followed by the key's columns: each
  // value's rows can be walked in the key's order and the walks merged.
  struct ListWalk {
    Condition list;
    Field field;
    const Index* index;
    // Where the walk goes along the key itself: the index that finds each value's rows within the range, in place of
    // `index`, which finds the list's rows of the whole table.
    const Index* narrowing = nullptr;
  };

  // Where the filter's list is found through an index of its own, the engine adds up that index's entries of the whole
  // table for every page: a type's vouchers of all the history. A walk for each value reads about a page each instead,
  // whatever the size of the table. Only where the merge in memory keeps the order that the index gives: no texts
  // among the columns that order the rows, whose collations it does not know (one that the range gives a value is the
  // same in every row), and no run where NULL stands among the zeros.
  // Where the list is short, that reads no more than a page of each value, however common the list's values are where
  // the walk starts, and nothing needs to be told of them.
  std::optional<ListWalk> list_walk(const Run& run, bool ascending, const std::vector<FilterIndex>& found_by) const {
    constexpr std::size_t most_values = 8;
    if (sorts_ || run.gathered || zero_or_null_ || sql_.dialect().engine() != Engine::firebird) return std::nullopt;
    for (std::size_t level = fixed_levels_; level < key_.columns.size(); ++level) {
      if (key_field(key_, level).column().type->kind == ValueKind::text) return std::nullopt;
    }
    for (const Condition& part : conjuncts_of(filter_)) {
      if (part.values.empty() || part.values.size() > most_values) continue;
      for (const Index* index : view_.table().keys) {
        const Field field = key_field(*index, 0);
        if (!is_equality_on(field, part) || index->columns.size() != key_.columns.size() + 1 ||
            !std::ranges::equal(index->columns | std::views::drop(1), key_.columns) ||
            (ascending ? index->ascending_name : index->descending_name).empty()) {
          continue;
        }
        const auto finds_list = [&](const FilterIndex& other) { return same_field(key_field(*other.index, 0), field); };
        if (std::ranges::none_of(found_by, finds_list)) return std::nullopt;
        return ListWalk{part, field, index};
      }
    }
    return std::nullopt;
  }

  // Where the walk along the key needs the index of a list's column, the engine adds up every entry of the list's
  // values in the table: a type's vouchers of all the history, for a page of one customer's. With one value at a time
  // an index by that column and then a column that the range gives finds only the range's rows of that value, so a
  // statement for each value, merged in the key's order, costs what the range holds, whatever the rest of the table.
  std::optional<ListWalk> narrowed_list_walk(const Run& run, const std::vector<const Index*>& needed) const {
    constexpr std::size_t most_values = 8;
    if (needed.empty() || sorts_ || run.gathered || zero_or_null_ || fixed_levels_ == 0 ||
        sql_.dialect().engine() != Engine::firebird) {
      return std::nullopt;
    }
    for (std::size_t level = fixed_levels_; level < key_.columns.size(); ++level) {
      if (key_field(key_, level).column().type->kind == ValueKind::text) return std::nullopt;
    }
    const std::vector<Condition> parts = conjuncts_of(filter_);
    for (const Index* index : needed) {
      const Field field = key_field(*index, 0);
      const auto list = std::ranges::find_if(parts, [&](const Condition& part) {
        return part.values.size() > 1 && part.values.size() <= most_values && is_equality_on(field, part);
      });
      if (list == parts.end()) continue;
      // The conditions of a statement of one value.
      std::vector<Condition> given = conjuncts_of(range_);
      for (const Condition& part : parts) given.push_back(&part == &*list ? field == list->values.front() : part);
      const Index* narrowing = nullptr;
      for (const Index* other : view_.table().keys) {
        if (!same_field(key_field(*other, 0), field) || other->ascending_name.empty() ||
            other->descending_name.empty() || given_levels(*other, given) < 2) {
          continue;
        }
        if (!narrowing || given_levels(*other, given) > given_levels(*narrowing, given)) narrowing = other;
      }
      if (narrowing) return ListWalk{*list, field, index, narrowing};
    }
    return std::nullopt;
  }

  // One statement for each value of the list, each at most a page, merged in the order of the key.
  void read_merged(const ListWalk& walk, const Run& run, bool ascending, int limit, std::vector<ViewRow>& rows,
                   const std::vector<const Index*>& found_by) {
    std::vector<std::string> terms{walk.field.sql()};
    for (std::size_t level = 0; level < fixed_levels_; ++level) terms.push_back(key_field(key_, level).sql());
    for (const OrderTerm& term : order_) terms.push_back(term.sql());
    const std::string_view direction = ascending ? "" : " desc";
    const std::string order_by =
        walk.narrowing ? " order by " + this->order_by(run, ascending)
                       : fmt::format(" order by {}{}", zelvor::join(terms, fmt::format("{}, ", direction)), direction);

    const Index& walked = walk.narrowing ? key_ : *walk.index;
    std::vector<std::string> others;
    for (const Index* index : found_by) {
      if (index != &walked) others.emplace_back(ascending ? index->descending_name : index->ascending_name);
    }
    const std::string plan =
        plan_clause(fmt::format("order {}{}", ascending ? walked.ascending_name : walked.descending_name,
                                others.empty() ? "" : fmt::format(" index ({})", zelvor::join(others, ", "))));

    std::vector<Row> found;
    for (const Value& value : walk.list.values) {
      Condition filter;
      for (const Condition& part : conjuncts_of(filter_))
        filter = filter && (part == walk.list ? walk.field == value : part);
      const Condition statement = select_unordered(condition_of(run, ascending, filter));
      for (Row& row : sql_.run(sql_.dialect().first(limit, statement.sql + plan + order_by), statement.values).rows) {
        found.push_back(std::move(row));
      }
    }
    const auto positions = std::ssize(order_);
    std::ranges::stable_sort(found, [&](const Row& a, const Row& b) {
      const bool less = std::lexicographical_compare(a.begin(), a.begin() + positions, b.begin(), b.begin() + positions,
                                                     [](const Value& x, const Value& y) { return x.compare(y) < 0; });
      const bool greater =
          std::lexicographical_compare(b.begin(), b.begin() + positions, a.begin(), a.begin() + positions,
                                       [](const Value& x, const Value& y) { return x.compare(y) < 0; });
      return ascending ? less : greater;
    });
    for (Row& row : found) {
      if (std::ssize(rows) >= limit) break;
      add_row(std::move(row), rows);
    }
  }

  // Invoices in the order of their type would be read past all the delivery notes that a filter on the table of types
  // refuses. So where that table says which values of the leading column pass, only the runs of those are read.
  Runs parts_that_may_pass(const Run& run, bool ascending) const {
    if (sorts_ || !run.outermost || order_.size() < 2) return {run};
    const Field leading = key_field(key_, fixed_levels_);
    for (const std::size_t table : joined_in_sql_) {
      const std::vector<Variable>& join_key = view_.tables_[table].key;
      if (join_key.size() != 1 || !same_field(*view_.field_of(join_key.front()), leading)) continue;
      const std::optional<Rows> values = passing_keys(table, leading, run.start, ascending);
      if (!values) continue;
      Runs parts;
      for (const Row& value : *values) parts.push_back({.start = order_.front().at(value.front())});
      return parts;
    }
    return {run};
  }

  // The keys of a joined table's rows that the filter accepts, in order and within `bounds` on the column that refers
  // to them. Unknown when they are many, or when a row that refers to none would pass too.
  std::optional<Rows> passing_keys(std::size_t position, const Field& referring, const Condition& bounds,
                                   bool ascending) const {
    constexpr int most_keys = 100;
    const Table& table = *view_.tables_[position].table;
    const Condition own = filter_only_on(position);
    const std::string from = fmt::format("{} {}", table.name, alias(position));
    const std::string missing_row = fmt::format("select 1 from ({}) nothing left join {} on 1 = 0{}",
                                                sql_.dialect().select_expression("1 as one"), from, where_clause(own));
    if (!sql_.run(missing_row, own.values).rows.empty()) return std::nullopt;

    const std::string keys =
        fmt::format("select {0} from (select {1} as {2} from {3}{4}) {5}{6} order by {0}{7}", referring.sql(),
                    key_field(*table.primary_key, 0).column().name, referring.column().name, from, where_clause(own),
                    alias(0), where_clause(bounds), ascending ? "" : " desc");
    Rows found = sql_.run(sql_.dialect().first(most_keys, keys), (own && bounds).values).rows;
    return std::ssize(found) < most_keys ? std::optional(std::move(found)) : std::nullopt;
  }

  bool mentions(std::string_view sql, std::size_t table) const {
    return find_name(upper(sql), upper(alias(table)) + ".") != std::string::npos;
  }

  Condition filter_only_on(std::size_t table) const {
    Condition own;
    for (const Condition& part : conjuncts_of(filter_)) {
      const auto mentioned = [&](std::size_t other) { return mentions(part.sql, other); };
      if (mentioned(table) && !mentioned(0) && std::ranges::count_if(joined_in_sql_, mentioned) == 1) own = own && part;
    }
    return own;
  }

  std::string alias(std::size_t table) const {
    const int occurrence = view_.occurrence(table);
    const std::string_view name = view_.tables_[table].table->name;
    return occurrence == 1 ? std::string(name) : fmt::format("{}{}", name, occurrence);
  }

  // The table of the view and the column of it that a variable is the field of.
  std::pair<std::size_t, std::size_t> source_of(const Variable& variable) const {
    const std::optional<Field> field = view_.field_of(variable);
    for (std::size_t table = 0; field && table < view_.tables_.size(); ++table) {
      if (field->sql().starts_with(alias(table) + ".")) {
        return {table, &field->column() - field->table().columns.data()};
      }
    }
    throw std::logic_error(fmt::format("A view of {} joins by a field of none of its records", view_.table().name));
  }

  void choose_order() {
    for (std::size_t level = 0; level < selection_.range.size(); ++level) {
      const Field field = key_field(key_, level);
      const Value value = comparable_with(field.column(), selection_.range[level]);
      if (fixed_levels_ == level && is_one_key_value(field.column(), value)) ++fixed_levels_;
      if (fixed_levels_ == level && !sorts_ && value.empty()) zero_or_null_ = value;
      range_ = range_ && field == value;
    }
    // A filter that gives the next column of the key one value is as good as a range.
    const std::vector<Condition> parts = conjuncts_of(selection_.filter);
    while (fixed_levels_ >= selection_.range.size() && fixed_levels_ + 1 < key_.columns.size() &&
           std::ranges::count(parts, key_field(key_, fixed_levels_).sql() + " = ?", &Condition::sql) > 0) {
      ++fixed_levels_;
    }
    if (sorts_) order_.push_back(OrderTerm::sorted(*selection_.sorted_by));
    const Index& rest = sorts_ ? *view_.table().primary_key : key_;
    for (std::size_t level = sorts_ ? 0 : fixed_levels_; level < rest.columns.size(); ++level) {
      order_.push_back(OrderTerm::indexed(key_field(rest, level)));
    }
  }

  // Joins in SQL only the tables that the filter or the order speaks of, and those that lead to them.
  void choose_joins() {
    const std::string used = selection_.filter.sql + " " + (sorts_ ? order_.front().sql() : "");
    std::vector<bool> needed(view_.tables_.size());
    sources_.resize(needed.size());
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

  void add_join(std::size_t position) {
    const Joined& joined = view_.tables_[position];
    const Table& table = *joined.table;
    const int occurrence = view_.occurrence(position);
    std::vector<std::string> matches;
    for (std::size_t i = 0; i < joined.key.size(); ++i) {
      const Field own(table, table.columns[table.primary_key->columns[i]], occurrence);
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

  // Other indexes that tell which rows the filter refuses, so that the walk along the key need not read those. They
  // are the ones of the opposite direction: Firebird rejects the plan if it could walk along one of them instead.
  // Of the indexes that start with a column, the one whose next columns the filter and the range give values to
  // finds fewest rows: the vouchers of a type in a state, rather than all of the type.
  static std::string filter_indexes(const std::vector<const Index*>& found_by, bool ascending) {
    std::vector<std::string> names;
    for (const Index* index : found_by) {
      names.emplace_back(ascending ? index->descending_name : index->ascending_name);
    }
    return names.empty() ? "" : fmt::format(" index ({})", zelvor::join(names, ", "));
  }

  std::vector<FilterIndex> filter_index_list() const {
    const std::vector<Condition> parts = conjuncts_of(filter_);
    const std::vector<Condition> given = conjuncts_of(range_ && filter_);
    // The walk itself keeps within bounds on these; on a later column of the key it cannot.
    const auto walked = key_.columns | std::views::take(fixed_levels_ + 1);
    const auto finding_fewest = [&](const Field& field) {
      const Index* fewest = key_starting_with(view_.table(), field);
      for (const Index* other : view_.table().keys) {
        if (same_field(key_field(*other, 0), field) && given_levels(*other, given) > given_levels(*fewest, given)) {
          fewest = other;
        }
      }
      return fewest;
    };
    std::vector<const Index*> chosen;
    for (const Index* other : view_.table().keys) {
      const Field field = key_field(*other, 0);
      if (!other->descending_name.empty() && std::ranges::count(walked, other->columns.front()) == 0 &&
          std::ranges::any_of(parts, [&](const Condition& part) { return is_search_on(field, part); }) &&
          other == finding_fewest(field)) {
        chosen.push_back(other);
      }
    }
    // One that starts with a column that another gives a value to adds nothing to it.
    std::ranges::stable_sort(chosen, std::ranges::greater{},
                             [&](const Index* index) { return given_levels(*index, given); });
    std::vector<const Index*> kept;
    for (const Index* index : chosen) {
      const auto covers = [&](const Index* other) {
        const auto levels = other->columns | std::views::take(given_levels(*other, given)) | std::views::drop(1);
        return std::ranges::count(levels, index->columns.front()) > 0;
      };
      if (std::ranges::none_of(kept, covers)) kept.push_back(index);
    }
    std::vector<FilterIndex> found_by;
    for (const Index* index : kept) found_by.push_back({index, served_by(*index, parts, given)});
    return found_by;
  }

  // What of the filter an index finds: the search on its first column, and the values that the filter gives the next.
  static Condition served_by(const Index& index, const std::vector<Condition>& filter_parts,
                             const std::vector<Condition>& given) {
    Condition served;
    for (const Condition& part : filter_parts) {
      if (is_search_on(key_field(index, 0), part)) served = served && part;
    }
    for (std::size_t level = 1; level < given_levels(index, given); ++level) {
      for (const Condition& part : filter_parts) {
        if (is_equality_on(key_field(index, level), part)) served = served && part;
      }
    }
    return served;
  }

  // Of those, the ones that the walk along the key needs from where the run starts. An index that finds rows which a
  // good part of the walk's rows meet, a sixteenth or more, would have the engine add up that part of the whole table
  // for every page, however far the page lies and however large the table, where the walk reads some sixteen rows at
  // most for each that it shows, as many in any table. Told afresh for each run by the rows where its walk starts, in
  // its direction, so that the choice goes by the rows that the page reads, wherever a locate or a page left it and
  // whatever has been added at either end since. Where a sixteenth or more of them meet the whole filter, or the run
  // holds fewer, the walk needs none; else those whose conditions few of them meet, as the highest numbers of a type
  // that others outnumber, keep it from reading all that lie between, or the one that finds fewest of them where each
  // finds many but the filter few: the pending vouchers of a province. Where it needs none, the rows sampled, each
  // with its position and record and then whether it meets the filter, are where asked for the walk's first rows.
  struct Plan {
    std::vector<const Index*> indexes;
    std::optional<Rows> walked;
    std::ptrdiff_t flags = 0;
  };

  Plan needed_from(const std::vector<FilterIndex>& found_by, const Run& run, bool ascending, bool keeps_rows,
                   int sample = sampled) const {
    const auto few = [](std::int64_t passing, std::int64_t of) { return 16 * passing < of; };
    Plan plan;
    if (found_by.empty() || sql_.dialect().engine() != Engine::firebird) {
      for (const FilterIndex& index : found_by) plan.indexes.push_back(index.index);
      return plan;
    }
    std::vector<std::string> columns;
    if (keeps_rows) {
      for (const OrderTerm& term : order_) columns.push_back(term.position_sql());
      columns.push_back(statements_of(view_.table()).qualified_columns);
    }
    std::vector<std::string> flags;
    Values values;
    for (const FilterIndex& index : found_by) {
      flags.push_back(index.served.empty() ? "0" : fmt::format("iif({}, 1, 0)", index.served.sql));
      values.insert(values.end(), index.served.values.begin(), index.served.values.end());
    }
    flags.push_back(fmt::format("iif({}, 1, 0)", filter_.sql));
    values.insert(values.end(), filter_.values.begin(), filter_.values.end());
    columns.insert(columns.end(), flags.begin(), flags.end());
    const Condition where = condition_of(run, ascending, bounds_on_key());
    values.insert(values.end(), where.values.begin(), where.values.end());
    const std::string statement = sql_.dialect().first(
        sample,
        fmt::format("select {} from {}{}{} order by {}", zelvor::join(columns, ", "), from_, where_clause(where),
                    plan_clause(fmt::format("order {}", ascending ? key_.ascending_name : key_.descending_name)),
                    order_by(run, ascending)));
    Rows rows = sql_.run(statement, values).rows;
    const auto passing = [&](std::size_t flag) {
      return std::ranges::count_if(
          rows, [&](const Row& row) { return row[row.size() - flags.size() + flag].integer() == 1; });
    };
    const std::size_t whole = found_by.size();
    if (std::ssize(rows) < sample || !few(passing(whole), std::ssize(rows))) {
      if (keeps_rows) plan.walked = std::move(rows);
      plan.flags = std::ssize(flags);
      return plan;
    }
    std::size_t fewest = 0;
    for (std::size_t i = 0; i < found_by.size(); ++i) {
      if (few(passing(i), std::ssize(rows))) plan.indexes.push_back(found_by[i].index);
      if (passing(i) < passing(fewest)) fewest = i;
    }
    if (plan.indexes.empty()) plan.indexes.push_back(found_by[fewest].index);
    return plan;
  }

  // The filter's bounds on the key's own columns. Beyond them no row meets the filter, so the rows that tell how a walk
  // goes on are read within them: a page that the filter ends, as after the last external number that starts so, is
  // told by the rows that it may show and not by those that lie beyond.
  Condition bounds_on_key() const {
    Condition bounds;
    for (const Condition& part : conjuncts_of(filter_)) {
      for (std::size_t level = fixed_levels_; level < key_.columns.size(); ++level) {
        if (is_search_on(key_field(key_, level), part)) {
          bounds = bounds && part;
          break;
        }
      }
    }
    return bounds;
  }

  // Left to itself, Firebird sometimes sorts a whole range to find one page of it.
  std::string plan_clause(const std::string& first_table_access) const {
    if (sql_.dialect().engine() != Engine::firebird) return "";
    std::string plan = fmt::format("{} {}", alias(0), first_table_access);
    for (const std::size_t table : joined_in_sql_) {
      plan = fmt::format("join ({}, {} index ({}))", plan, alias(table),
                         view_.tables_[table].table->primary_key->ascending_name);
    }
    return joined_in_sql_.empty() ? fmt::format(" plan ({})", plan) : " plan " + plan;
  }

  // The position, and then the whole record; only its primary key when it would have to go through a sort.
  Condition select_unordered(const Condition& where) const {
    std::vector<std::string> columns;
    for (const OrderTerm& term : order_) columns.push_back(term.position_sql());
    if (!sorts_) columns.push_back(statements_of(view_.table()).qualified_columns);
    return {fmt::format("select {} from {}{}", zelvor::join(columns, ", "), from_, where_clause(where)), where.values};
  }

  // Of several bounds on a column Firebird gives the index the last, until it has one at each end. So that it starts
  // where the run does, and not where the filter does, it is kept from seeing the filter's bounds on that side.
  Condition condition_of(const Run& run, bool ascending) const { return condition_of(run, ascending, filter_); }

  Condition condition_of(const Run& run, bool ascending, const Condition& filter) const {
    Condition selected = range_ && filter;
    if (!sorts_ && !run.column.empty()) {
      for (const char* sign : {ascending ? " > " : " < ", ascending ? " >= " : " <= "}) {
        replace_name(selected.sql, run.column + sign + "?", fmt::format("coalesce({0}, {0}){1}?", run.column, sign));
      }
    }
    return run.floor && selected && run.start;
  }

  // The terms of the order of a run's walk, without "order by".
  std::string order_by(const Run& run, bool ascending) const {
    std::vector<std::string> terms;
    for (std::size_t level = 0; !sorts_ && level < fixed_levels_; ++level) {
      terms.push_back(key_field(key_, level).sql());
    }
    for (const OrderTerm& term : order_) terms.push_back(run.gathered ? term.sort_sql() : term.sql());
    const std::string_view direction = ascending ? "" : " desc";
    return zelvor::join(terms, fmt::format("{}, ", direction)) + std::string(direction);
  }

  Condition select(const Run& run, bool ascending, const std::vector<const Index*>& found_by) const {
    Condition statement = select_unordered(condition_of(run, ascending));
    const std::string_view index = ascending ? key_.ascending_name : key_.descending_name;
    if (run.gathered) {
      statement.sql += plan_clause(fmt::format("index ({})", key_.ascending_name));
    } else if (!sorts_ && !index.empty()) {
      statement.sql += plan_clause(fmt::format("order {}{}", index, filter_indexes(found_by, ascending)));
    }
    statement.sql += " order by " + order_by(run, ascending);
    return statement;
  }

  SharedRow row_by_key(std::size_t table, const Values& key) {
    SharedRow& known = known_rows_[table][key];
    if (!known) {
      Rows found = sql_.run(statements_of(*view_.tables_[table].table).select_by_key, key).rows;
      known = std::make_shared<const Row>(found.empty() ? Row{} : std::move(found.front()));
    }
    return known;
  }

  void add_row(Row selected, std::vector<ViewRow>& rows) {
    ViewRow row{.position = Values(selected.begin(), selected.begin() + std::ssize(order_))};
    selected.erase(selected.begin(), selected.begin() + std::ssize(order_));
    JoinedRows records{sorts_ ? row_by_key(0, Values(row.position.begin() + 1, row.position.end()))
                              : std::make_shared<const Row>(std::move(selected))};
    // Deleted since it was sorted.
    if (records.front()->empty()) return;

    for (const int column : view_.table().primary_key->columns) row.primary_key.push_back((*records.front())[column]);
    for (std::size_t table = 1; table < view_.tables_.size(); ++table) {
      Values key;
      for (const auto& [source, column] : sources_[table]) {
        key.push_back(records[source]->empty() ? Value() : (*records[source])[column]);
      }
      records.push_back(row_by_key(table, key));
    }
    row.records = std::make_shared<const JoinedRows>(std::move(records));
    rows.push_back(std::move(row));
  }

  const View& view_;
  Sql& sql_;
  const Selection& selection_;
  const Index& key_;
  // No index gives the order.
  const bool sorts_;

  // Leading columns of the key that have one value in all selected rows; they are no part of a position.
  std::size_t fixed_levels_ = 0;
  // The range's value for the next column, when that is a 0 or blank which NULL matches too.
  std::optional<Value> zero_or_null_;
  std::vector<OrderTerm> order_;
  Condition range_;
  Condition filter_;
  std::string from_;
  std::vector<std::size_t> joined_in_sql_;
  // For each table, the table and column that each column of its primary key is taken from.
  std::vector<std::vector<std::pair<std::size_t, std::size_t>>> sources_;
  std::vector<std::map<Values, SharedRow, KeyOrder>> known_rows_;
};

bool Selection::same_as(const Selection& other) const {
  const auto is_primary = [](const Index* index) { return !index || index == index->table->primary_key; };
  const bool same_sort = sorted_by && other.sorted_by ? same_field(*sorted_by, *other.sorted_by)
                                                      : sorted_by.has_value() == other.sorted_by.has_value();
  return (key == other.key || (is_primary(key) && is_primary(other.key))) && range == other.range &&
         filter == other.filter && same_sort && descending == other.descending;
}

int View::occurrence(std::size_t table) const {
  return static_cast<int>(
      std::ranges::count(std::span(tables_).first(table + 1), tables_[table].table, &Joined::table));
}

std::optional<Field> View::field_of(const Variable& variable) const {
  const auto address = reinterpret_cast<std::intptr_t>(variable.address());
  for (std::size_t i = 0; i < tables_.size(); ++i) {
    const Table& table = *tables_[i].table;
    if (const Column* column = column_at(table, address - reinterpret_cast<std::intptr_t>(tables_[i].record))) {
      return Field(table, *column, occurrence(i));
    }
  }
  return std::nullopt;
}

std::vector<ViewRow> View::read(Sql& sql, const Selection& selection, Direction direction, int limit) const {
  const bool ascending = (direction == Direction::forward) != selection.descending;
  Reader reader(*this, sql, selection);
  return reader.read(reader.runs_of_all(ascending), ascending, limit);
}

std::vector<ViewRow> View::read_beyond(Sql& sql, const Selection& selection, const ViewRow& from, Direction direction,
                                       int limit) const {
  const bool ascending = (direction == Direction::forward) != selection.descending;
  Reader reader(*this, sql, selection);
  return reader.read(reader.runs_beyond(from.position, ascending), ascending, limit);
}

std::optional<ViewRow> View::locate(Sql& sql, const Selection& selection, const Value& value) const {
  Reader reader(*this, sql, selection);
  // A day before the first that the filter lets through: the walk from there would read every row in between.
  if (value.kind() == ValueKind::date && !selection.descending && !selection.sorted_by) {
    std::vector<ViewRow> first = reader.read({Run{}}, true, 1);
    if (first.empty()) return std::nullopt;
    if (first.front().position.front().date() > value.date()) return std::move(first.front());
  }
  std::vector<ViewRow> rows = reader.read(reader.runs_from(value, !selection.descending), !selection.descending, 1);
  return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

std::optional<ViewRow> View::find(Sql& sql, const Selection& selection, const Values& primary_key) const {
  return Reader(*this, sql, selection).find(primary_key);
}

int View::count(Sql& sql, const Selection& selection) const { return Reader(*this, sql, selection).count(); }

int View::count_beyond(Sql& sql, const Selection& selection, Value& after, int limit) const {
  return Reader(*this, sql, selection).count_beyond(after, limit);
}

Field View::leading_field(const Selection& selection) const {
  if (selection.sorted_by) return *selection.sorted_by;
  const Index& key = selection.key ? *selection.key : *table().primary_key;
  return key_field(key, std::min(selection.range.size(), key.columns.size() - 1));
}

Values View::current_key() const { return key_values(*table().primary_key, tables_.front().record); }

void View::load(const ViewRow& row) const {
  const auto& records = *static_cast<const JoinedRows*>(row.records.get());
  for (std::size_t i = 0; i < tables_.size(); ++i) fill_record(*tables_[i].table, *records[i], tables_[i].record);
}

void View::clear() const {
  for (const Joined& joined : tables_) fill_record(*joined.table, {}, joined.record);
}

}  // namespace zelvor::db
