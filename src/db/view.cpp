#include "db/view.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <stdexcept>

#include "db/ordering.h"
#include "db/record.h"
#include "db/statement_text.h"
#include "db/view_plan.h"
#include "db/view_query.h"

namespace zelvor::db {
namespace {

// What a ViewRow carries: a row for each table of the view, empty where the join found none.
using SharedRow = std::shared_ptr<const Row>;
using JoinedRows = std::vector<SharedRow>;

struct KeyOrder {
  bool operator()(const Values& a, const Values& b) const {
    return std::ranges::lexicographical_compare(a, b, [](const Value& x, const Value& y) { return x.compare(y) < 0; });
  }
};

}  // namespace

// One read of a view: pages of the runs of a selection, read as the planner chooses, and the joined rows met so far.
class View::Reader {
 public:
  Reader(const View& view, Sql& sql, const Selection& selection)
      : sql_(sql),
        query_(view, selection, walked_key(view.table(), selection), sql.dialect().engine()),
        planner_(query_, sql),
        known_rows_(view.tables_.size()) {}

  Runs runs_of_all(bool ascending) const { return within_range({Run{}}, ascending); }

  // The runs of rows beyond a position, nearest first. There is no comparison of whole keys in Firebird, so after
  // (a, b, c) come the rest of (a, b), then the rest of (a), then the rest.
  // From `lowest` on: the rows beyond it that share its first `lowest` columns.
  Runs runs_beyond(const Values& position, bool ascending, std::size_t lowest = 0) const {
    const std::vector<OrderTerm>& order = query_.order();
    if (position.size() != order.size()) throw std::logic_error("The row was read in another order");
    Runs runs;
    for (std::size_t level = order.size(); level-- > lowest;) {
      Condition same;
      for (std::size_t i = 0; i < level; ++i) same = same && order[i].at(position[i]);
      if (level == 0 && query_.zero_or_null()) {
        if (stored_as_null(position.front()) == ascending) runs.push_back(runs_of_all(ascending).back());
        break;
      }
      for (Run& run : order[level].beyond(position[level], ascending)) {
        run.start = same && run.start;
        run.outermost = level == 0;
        runs.push_back(std::move(run));
      }
    }
    return runs;
  }

  Runs runs_from(const Value& value, bool ascending) const {
    const Selection& selection = query_.selection();
    const Field leading = query_.view().leading_field(selection);
    Runs runs = (query_.sorts() ? OrderTerm::sorted(leading) : OrderTerm::indexed(leading)).from(value, ascending);
    for (Run& run : runs) run.outermost = selection.range.size() == query_.fixed_levels();
    return within_range(std::move(runs), ascending);
  }

  std::vector<ViewRow> read(Runs runs, bool ascending, int limit) {
    // Firebird would read every row to find that out.
    if (std::ranges::count(conjuncts_of(query_.filter()), no_row()) > 0) return {};
    // Each statement would sort the table again.
    if (query_.sorts() && runs.size() > 1) runs = {any_of(runs)};
    std::vector<ViewRow> rows;
    for (const Run& run : runs) {
      if (std::ssize(rows) >= limit) break;
      for (const Run& part : planner_.parts_that_may_pass(run, ascending)) read_run(part, ascending, limit, rows);
    }
    return rows;
  }

  std::optional<ViewRow> find(const Values& primary_key) {
    const Index& key = *query_.table(0).primary_key;
    if (primary_key.size() != key.columns.size()) return std::nullopt;
    Condition where = query_.range() && query_.filter();
    for (std::size_t i = 0; i < primary_key.size(); ++i) where = where && key_field(key, i) == primary_key[i];

    const Condition statement = query_.select_unordered(where);
    const std::string plan = query_.plan_clause(fmt::format("index ({})", key.ascending_name));
    std::vector<ViewRow> rows;
    add_rows(sql_.run(statement.sql + plan, statement.values).rows, rows, 1);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
  }

  int count() const {
    const Condition where = query_.range() && query_.filter();
    const std::string statement = fmt::format("select count(*) from {}{}", query_.from(), where_clause(where));
    return sql_.run(statement, where.values).rows.front().front().integer();
  }

  int count_beyond(Value& after, int limit) const {
    const Index& key = query_.key();
    const Field leading = query_.view().leading_field(query_.selection());
    const Condition where = query_.range() && query_.filter() && only_if(!after.is_null(), leading > after);
    std::vector<std::string> terms;
    for (std::size_t level = 0; level < key.columns.size(); ++level) terms.push_back(key_field(key, level).sql());
    const std::string piece =
        fmt::format("select {} as place from {}{}{} order by {}", leading.sql(), query_.from(), where_clause(where),
                    query_.plan_clause(fmt::format("order {}", key.ascending_name)), zelvor::join(terms, ", "));
    const std::string statement =
        fmt::format("select count(*), max(place) from ({}) piece", sql_.dialect().first(limit, piece));
    const Row counted = sql_.run(statement, where.values).rows.front();
    after = counted[1];
    return counted[0].integer();
  }

 private:
  static Run any_of(const Runs& runs) {
    Condition any;
    for (const Run& run : runs) any = any || run.start;
    return {.start = any};
  }

  // Firebird would walk the whole index for "0 or NULL", so each of the two gets runs of its own.
  Runs within_range(Runs runs, bool ascending) const {
    const std::optional<Value>& zero_or_null = query_.zero_or_null();
    if (!zero_or_null) return runs;
    Runs parts;
    for (const Value& value : ascending ? Values{{}, *zero_or_null} : Values{*zero_or_null, {}}) {
      for (Run part : runs) {
        part.start = query_.order().front().at(value) && part.start;
        part.outermost = false;
        parts.push_back(std::move(part));
      }
    }
    return parts;
  }

  void read_run(const Run& run, bool ascending, int limit, std::vector<ViewRow>& rows) {
    if (std::ssize(rows) >= limit) return;
    RunPlan plan = planner_.plan(run, ascending);
    if (plan.sample && read_sample(*plan.sample, run, ascending, limit, rows)) return;
    if (plan.sample && !plan.value_walks.empty() && !found_soon_alone(*plan.sample, limit - std::ssize(rows))) {
      plan.statements = std::move(plan.value_walks);
      plan.merged = true;
    }
    read_statements(plan, ascending, limit, rows);
  }

  // Whether the walk alone, at the rate at which the sampled rows meet the filter, finds the rest of the page within
  // a page's worth of rows more. Where they meet it sparsely, as a page of invoices among a day's delivery notes, the
  // walk alone would read some sixteen rows for each that it shows, where a walk of each of the filter's values reads
  // a page of each at most, whatever lies between.
  static bool found_soon_alone(const RunPlan::Sample& sample, std::ptrdiff_t wanted) {
    const auto passing = std::ranges::count_if(sample.rows, [](const Row& row) { return row.back().integer() == 1; });
    return (wanted - passing) * std::ssize(sample.rows) <= wanted * passing;
  }

  // The rows sampled are the walk's first, and those that meet the filter are taken. Where none of the last of them
  // does, the rows have stopped meeting it: the walk goes on beyond them told afresh, and so stops walking alone where
  // a cluster of such rows ends. Else it walks on alone from where it started, and this answers false.
  bool read_sample(const RunPlan::Sample& sample, const Run& run, bool ascending, int limit,
                   std::vector<ViewRow>& rows) {
    constexpr int tail = ViewPlanner::sampled / 3;
    Rows taken;
    for (const Row& row : sample.rows) {
      if (std::ssize(rows) + std::ssize(taken) >= limit) break;
      if (row.back().integer() == 1) taken.emplace_back(row.begin(), row.end() - sample.flags);
    }
    if (std::ssize(sample.rows) < ViewPlanner::sampled || std::ssize(rows) + std::ssize(taken) >= limit) {
      add_rows(std::move(taken), rows, limit);
      return true;
    }
    if (std::ranges::none_of(std::span(sample.rows).last(tail),
                             [](const Row& row) { return row.back().integer() == 1; })) {
      add_rows(std::move(taken), rows, limit);
      const Row& last = sample.rows.back();
      for (Run rest :
           runs_beyond(Values(last.begin(), last.begin() + std::ssize(query_.order())), ascending, sample.level)) {
        // The NULLs of the column have a run of their own after this one.
        if (!run.floor.empty() && rest.floor.empty() && !rest.gathered && rest.column == run.column) continue;
        if (rest.column == run.column) rest.floor = run.floor && rest.floor;
        read_run(rest, ascending, limit, rows);
      }
      return true;
    }
    return false;
  }

  // Asking always for a whole page keeps the text of the statement the same.
  void read_statements(const RunPlan& plan, bool ascending, int limit, std::vector<ViewRow>& rows) {
    Rows found;
    for (const Condition& statement : plan.statements) {
      for (Row& row : sql_.run(sql_.dialect().first(limit, statement.sql), statement.values).rows) {
        found.push_back(std::move(row));
      }
    }
    if (plan.merged) merge(found, ascending);
    add_rows(std::move(found), rows, limit);
  }

  // Puts the rows of several walks in the order of their positions.
  void merge(Rows& found, bool ascending) const {
    const auto positions = std::ssize(query_.order());
    std::ranges::stable_sort(found, [&](const Row& a, const Row& b) {
      const bool less = std::lexicographical_compare(a.begin(), a.begin() + positions, b.begin(), b.begin() + positions,
                                                     [](const Value& x, const Value& y) { return x.compare(y) < 0; });
      const bool greater =
          std::lexicographical_compare(b.begin(), b.begin() + positions, a.begin(), a.begin() + positions,
                                       [](const Value& x, const Value& y) { return x.compare(y) < 0; });
      return ascending ? less : greater;
    });
  }

  // The rows of a joined table that these keys refer to and that this read has not met yet, asked for together: a
  // page costs a statement or two for each table, however many customers or transactions its rows name. A key with a
  // NULL finds nothing, as its join would.
  void learn_rows(std::size_t table, const std::vector<Values>& keys) {
    constexpr std::size_t most_keys = 32;
    std::map<Values, SharedRow, KeyOrder>& known = known_rows_[table];
    std::vector<Values> asked;
    std::set<Values, KeyOrder> listed;
    for (const Values& key : keys) {
      if (known.contains(key)) continue;
      if (std::ranges::any_of(key, &Value::is_null)) {
        known.emplace(key, std::make_shared<const Row>());
      } else if (listed.insert(key).second) {
        asked.push_back(key);
      }
    }
    const Table& of = query_.table(table);
    const std::span<const int> columns = of.primary_key->columns;
    const RecordStatements& statements = statements_of(of);
    for (std::size_t first = 0; first < asked.size(); first += most_keys) {
      const std::size_t count = std::min(most_keys, asked.size() - first);
      // A few lengths of statement, each prepared once: the last key fills the rest.
      const std::size_t length = count == 1 ? 1 : count <= 8 ? 8 : most_keys;
      Values values;
      for (std::size_t i = 0; i < length; ++i) {
        const Values& key = asked[first + std::min(i, count - 1)];
        values.insert(values.end(), key.begin(), key.end());
      }
      const std::string where =
          columns.size() == 1
              ? fmt::format("{} in ({})", of.columns[columns.front()].name, placeholders(length))
              : zelvor::join(std::vector<std::string>(length, fmt::format("({})", statements.key_condition)), " or ");
      for (Row& row : sql_.run(fmt::format("{} where {}", statements.select, where), values).rows) {
        Values key;
        for (const int column : columns) key.push_back(row[column]);
        known.insert_or_assign(std::move(key), std::make_shared<const Row>(std::move(row)));
      }
    }
    // A key in dictionary order finds a row spelt otherwise, which the key it was asked by must still find.
    const bool spelt_otherwise =
        std::ranges::any_of(columns, [&](int column) { return of.columns[column].dictionary_order; });
    for (const Values& key : asked) {
      if (known.contains(key)) continue;
      Rows found = spelt_otherwise ? sql_.run(statements.select_by_key, key).rows : Rows{};
      known.emplace(key, std::make_shared<const Row>(found.empty() ? Row{} : std::move(found.front())));
    }
  }

  // The rows read, each with the rows of the joined tables that it refers to, until the page holds `limit`. The
  // statement brought those of the tables that it joins; the others are asked for together.
  void add_rows(Rows selected, std::vector<ViewRow>& rows, std::ptrdiff_t limit) {
    const auto positions = std::ssize(query_.order());
    std::vector<ViewRow> added(selected.size());
    std::vector<JoinedRows> records(selected.size());
    std::vector<Values> keys(selected.size());
    // By position in the view, the records that the statement brought of each row.
    std::map<std::size_t, std::vector<SharedRow>> brought;
    for (std::size_t i = 0; i < selected.size(); ++i) {
      Row& row = selected[i];
      added[i].position = Values(row.begin(), row.begin() + positions);
      if (query_.sorts()) {
        keys[i] = Values(added[i].position.begin() + 1, added[i].position.end());
        continue;
      }
      auto at = row.begin() + positions;
      const auto take = [&](const Table& table) {
        Row record(at, at + std::ssize(table.columns));
        at += std::ssize(table.columns);
        return record;
      };
      records[i].push_back(std::make_shared<const Row>(take(query_.table(0))));
      for (const std::size_t table : query_.joined_in_sql()) {
        Row record = take(query_.table(table));
        // A left join that found nothing gives NULLs, even in the primary key.
        const bool missing = std::ranges::any_of(query_.table(table).primary_key->columns,
                                                 [&](int column) { return record[column].is_null(); });
        brought[table].push_back(std::make_shared<const Row>(missing ? Row{} : std::move(record)));
      }
    }
    if (query_.sorts()) {
      learn_rows(0, keys);
      for (std::size_t i = 0; i < added.size(); ++i) records[i].push_back(known_rows_[0].at(keys[i]));
    }
    // Deleted since it was sorted.
    std::size_t kept = 0;
    // Where each kept row was among those selected.
    std::vector<std::size_t> kept_from;
    for (std::size_t i = 0; i < added.size() && std::ssize(rows) + static_cast<std::ptrdiff_t>(kept) < limit; ++i) {
      if (records[i].front()->empty()) continue;
      if (kept != i) {
        added[kept] = std::move(added[i]);
        records[kept] = std::move(records[i]);
      }
      kept_from.push_back(i);
      ++kept;
    }
    added.resize(kept);
    records.resize(kept);

    for (std::size_t table = 1; table < query_.tables(); ++table) {
      if (const auto joined = brought.find(table); joined != brought.end()) {
        for (std::size_t i = 0; i < added.size(); ++i) records[i].push_back(joined->second[kept_from[i]]);
        continue;
      }
      keys.assign(added.size(), {});
      for (std::size_t i = 0; i < added.size(); ++i) {
        for (const auto& [source, column] : query_.sources(table)) {
          keys[i].push_back(records[i][source]->empty() ? Value() : (*records[i][source])[column]);
        }
      }
      learn_rows(table, keys);
      for (std::size_t i = 0; i < added.size(); ++i) records[i].push_back(known_rows_[table].at(keys[i]));
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
      ViewRow& row = added[i];
      for (const int column : query_.table(0).primary_key->columns) {
        row.primary_key.push_back((*records[i].front())[column]);
      }
      row.records = std::make_shared<const JoinedRows>(std::move(records[i]));
      rows.push_back(std::move(row));
    }
  }

  Sql& sql_;
  const ViewQuery query_;
  const ViewPlanner planner_;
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
