#include "db/view_plan.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

#include "db/statement_text.h"
#include "runtime/text.h"

namespace zelvor::db {
namespace {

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

// How many leading columns of the index the conditions give values to. Firebird finds the entries of each value of a
// list, and within them goes by the single values of the other columns, but by no second list: the invoices of a
// state, of any of several types, are found among that state's; the invoices of a list of types in a list of states
// are all the invoices of those types, whatever their state. Nor by a list after a single value: it then adds up
// every entry of that value on its own too, every order of the type to find those of a few states. Past the first,
// which they may only search on.
std::size_t given_levels(const Index& index, const std::vector<Condition>& conditions) {
  const auto values_given = [&](std::size_t level) -> std::size_t {
    for (const Condition& part : conditions) {
      if (is_equality_on(key_field(index, level), part)) return part.values.size();
    }
    return 0;
  };
  std::size_t levels = 0;
  while (levels < index.columns.size()) {
    const std::size_t values = values_given(levels);
    if (values == 0 || (values > 1 && levels > 0)) break;
    ++levels;
  }
  return std::max<std::size_t>(levels, 1);
}

// What of the filter an index finds: the search on its first column, and the values that the filter gives the next.
Condition served_by(const Index& index, const std::vector<Condition>& filter_parts,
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

// The other indexes of a walk along the key are named in their opposite direction: Firebird rejects the plan if it
// could walk along one of them instead.
std::string filter_indexes(const std::vector<const Index*>& found_by, bool ascending) {
  std::vector<std::string> names;
  names.reserve(found_by.size());
  for (const Index* index : found_by) {
    names.emplace_back(ascending ? index->descending_name : index->ascending_name);
  }
  return names.empty() ? "" : fmt::format(" index ({})", zelvor::join(names, ", "));
}

// Whether the merge in memory of walks along the key keeps the order that the index gives: not where a text in
// dictionary order orders the rows, whose collation it does not know. The index orders any other text by its bytes,
// leaving out the blanks at its end, as the merge compares them. One that the range gives a value is the same in every
// row.
bool merge_keeps_order(const ViewQuery& query) {
  const Index& key = query.key();
  for (std::size_t level = query.fixed_levels(); level < key.columns.size(); ++level) {
    if (key_field(key, level).column().dictionary_order) return false;
  }
  return true;
}

}  // namespace

const Index& walked_key(const Table& table, const Selection& selection) {
  const Index& given = selection.key ? *selection.key : *table.primary_key;
  if (!selection.sorted_by || !selection.range.empty() || same_field(key_field(given, 0), *selection.sorted_by))
    return given;
  const Index* better = key_starting_with(table, *selection.sorted_by);
  return better ? *better : given;
}

RunPlan ViewPlanner::plan(const Run& run, bool ascending) const {
  const Index& key = query_.key();
  const bool walks_key =
      !query_.sorts() && !run.gathered && !(ascending ? key.ascending_name : key.descending_name).empty();
  std::vector<FilterIndex> found_by = walks_key ? filter_index_list(query_.filter(), run) : std::vector<FilterIndex>{};
  if (const std::optional<ListWalk> walk = list_walk(run, ascending, found_by)) {
    // The walk finds the list itself; an index that starts with the list's column and finds more of the filter
    // (a type in a state) still tells each walk which rows to skip. Where the rows of the key say that the walks need
    // another index, each value's walk is told by its own.
    std::erase_if(found_by, [&](const FilterIndex& other) {
      return same_field(key_field(*other.index, 0), walk->field) && other.served == walk->list;
    });
    // An index that finds only the run's rows costs no more than the walk, and needs no asking.
    const std::vector<const Index*> told = needed_from(found_by, run, ascending, std::nullopt, false).indexes;
    const auto within_run = [&](const Index* index) {
      return std::ranges::find(found_by, index, &FilterIndex::index)->within_run;
    };
    std::vector<std::vector<const Index*>> needed(walk->list.values.size());
    for (std::size_t i = 0; i < needed.size() && !told.empty(); ++i) {
      needed[i] =
          std::ranges::all_of(told, within_run) ? told : needed_by_walk(*walk, walk->list.values[i], run, ascending);
    }
    return merged(*walk, run, ascending, needed);
  }
  Needed needed = needed_from(found_by, run, ascending, walked_level(run), true);
  // Where the walk needs the list's index only, a walk of each value finds its rows itself, however long the list.
  const auto finds_list_alone = [&](const ListWalk& walk) {
    return std::ranges::all_of(needed.indexes, [&](const Index* index) {
      const auto found = std::ranges::find(found_by, index, &FilterIndex::index);
      return found != found_by.end() && found->served == walk.list;
    });
  };
  if (const std::optional<ListWalk> walk = list_walk(run, ascending, found_by, most_walked_values);
      walk && !needed.indexes.empty() && finds_list_alone(*walk)) {
    return merged(*walk, run, ascending, std::vector(walk->list.values.size(), std::vector<const Index*>{}));
  }
  if (const std::optional<ListWalk> walk = narrowed_list_walk(run, needed.indexes)) {
    std::ranges::replace(needed.indexes, walk->index, walk->narrowing);
    return merged(*walk, run, ascending, std::vector(walk->list.values.size(), needed.indexes));
  }
  RunPlan walk_alone{.statements = {select(run, ascending, needed.indexes)}, .sample = std::move(needed.sample)};
  if (const std::optional<ListWalk> walk = list_walk(run, ascending, found_by, most_walked_values);
      walk && walk_alone.sample && needed.indexes.empty()) {
    walk_alone.value_walks =
        merged(*walk, run, ascending, std::vector(walk->list.values.size(), std::vector<const Index*>{})).statements;
  }
  return walk_alone;
}

// The level of the order that a run bounds, where the rows beyond any of its rows at that level and deeper are the
// rest of the run: not where it holds one value of a column, or the zeros or NULLs, or a text's dictionary order.
std::optional<std::size_t> ViewPlanner::walked_level(const Run& run) const {
  const std::vector<OrderTerm>& order = query_.order();
  if (query_.sorts() || run.gathered || query_.zero_or_null() || order.empty()) return std::nullopt;
  std::size_t level = 0;
  if (!run.column.empty()) {
    const auto found = std::ranges::find(order, run.column, &OrderTerm::sql);
    if (found == order.end()) return std::nullopt;
    level = static_cast<std::size_t>(found - order.begin());
  } else if (!run.start.empty() || !run.floor.empty()) {
    return std::nullopt;
  }
  if (key_field(query_.key(), query_.fixed_levels() + level).column().type->kind == ValueKind::text) {
    return std::nullopt;
  }
  return level;
}

// Other indexes that tell which rows the filter refuses, so that the walk along the key need not read those. Of the
// indexes that start with a column, the one whose next columns the filter and the range give values to finds fewest
// rows: the vouchers of a type in a state, rather than all of the type.
std::vector<ViewPlanner::FilterIndex> ViewPlanner::filter_index_list(const Condition& filter, const Run& run) const {
  const Table& table = query_.table(0);
  const Index& key = query_.key();
  const std::vector<Condition> parts = conjuncts_of(filter);
  const std::vector<Condition> given = conjuncts_of(query_.range() && filter && run.floor && run.start);
  // The walk itself keeps within bounds on these; on a later column of the key it cannot.
  const auto walked = key.columns.first(std::min(query_.fixed_levels() + 1, key.columns.size()));
  // Of two that are given as many values, one that the run gives a value of the key's column finds only rows of the
  // run, as a day's invoices, where the other's value may hold a good part of the history, as a state.
  const auto rank = [&](const Index* index) {
    const auto levels = index->columns.first(given_levels(*index, given)).subspan(1);
    return std::pair(levels.size(), std::ranges::any_of(levels, [&](int column) {
                       return std::ranges::count(key.columns, column) > 0;
                     }));
  };
  const auto finding_fewest = [&](const Field& field) {
    const Index* fewest = key_starting_with(table, field);
    for (const Index* other : table.keys) {
      if (same_field(key_field(*other, 0), field) && rank(other) > rank(fewest)) fewest = other;
    }
    return fewest;
  };
  std::vector<const Index*> chosen;
  for (const Index* other : table.keys) {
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
      const auto levels = other->columns.first(given_levels(*other, given)).subspan(1);
      return std::ranges::count(levels, index->columns.front()) > 0;
    };
    if (std::ranges::none_of(kept, covers)) kept.push_back(index);
  }
  std::vector<FilterIndex> found_by;
  found_by.reserve(kept.size());
  for (const Index* index : kept) found_by.push_back({index, served_by(*index, parts, given), rank(index).second});
  return found_by;
}

// Where the filter's list is found through an index of its own, the engine adds up that index's entries of the whole
// table for every page: a type's vouchers of all the history. A walk for each value reads about a page each instead,
// whatever the size of the table. Only where the merge in memory keeps the order that the index gives, and no run
// where NULL stands among the zeros.
// Where the list is short, that reads no more than a page of each value, however common the list's values are where
// the walk starts, and nothing needs to be told of them. A longer list, as the many types of invoice, is walked so
// only where the rows where the walk starts would have the engine go by the list's index: where a cluster of other
// vouchers, as the day's quotes, lies at the end of the list, that index would cost every page the whole history's
// invoices, where a walk of each type reads a page of each type that there is, and one entry of the others.
std::optional<ViewPlanner::ListWalk> ViewPlanner::list_walk(const Run& run, bool ascending,
                                                            const std::vector<FilterIndex>& found_by,
                                                            std::size_t longest) const {
  if (query_.sorts() || run.gathered || query_.zero_or_null() || sql_.dialect().engine() != Engine::firebird ||
      !merge_keeps_order(query_)) {
    return std::nullopt;
  }
  const Index& key = query_.key();
  for (const Condition& part : conjuncts_of(query_.filter())) {
    if (part.values.empty() || part.values.size() > longest) continue;
    for (const Index* index : query_.table(0).keys) {
      const Field field = key_field(*index, 0);
      if (!is_equality_on(field, part) || index->columns.size() != key.columns.size() + 1 ||
          !std::ranges::equal(index->columns.subspan(1), key.columns) ||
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

// The other indexes that the walk of one of the list's values needs, told by that walk's own first rows: the pending
// invoices of a province, walked a state at a time, are a good part of each state's, where among the rows of the key,
// a day's delivery notes, they may be few. The bitmap of an index that finds many would cost each walk that part
// of the whole history; where few of the walk's rows meet the filter, the index that finds them within the value
// finds only the value's rows: the pending invoices of those types, not all the invoices. An index that starts with
// the list's column and finds nothing more than the value adds nothing to the walk.
std::vector<const Index*> ViewPlanner::needed_by_walk(const ListWalk& walk, const Value& value, const Run& run,
                                                      bool ascending) const {
  const ValueWalk value_walk{walk, walk.field == value, of_value(walk, value)};
  std::vector<FilterIndex> found_by = filter_index_list(value_walk.filter, run);
  std::erase_if(found_by, [&](const FilterIndex& other) {
    return same_field(key_field(*other.index, 0), walk.field) && other.served == value_walk.value;
  });
  return needed_from(found_by, run, ascending, std::nullopt, false, &value_walk).indexes;
}

// The filter of the statement of one of the list's values.
Condition ViewPlanner::of_value(const ListWalk& walk, const Value& value) const {
  Condition filter;
  for (const Condition& part : conjuncts_of(query_.filter()))
    filter = filter && (part == walk.list ? walk.field == value : part);
  return filter;
}

// The order of the walks of a list's values, without "order by": the list's column first, then the key's, unless
// each walk goes along the key itself.
std::string ViewPlanner::walk_order(const ListWalk& walk, const Run& run, bool ascending) const {
  if (walk.narrowing) return query_.order_by(run, ascending);
  const Index& key = query_.key();
  std::vector<std::string> terms{walk.field.sql()};
  for (std::size_t level = 0; level < query_.fixed_levels(); ++level) terms.push_back(key_field(key, level).sql());
  for (const OrderTerm& term : query_.order()) terms.push_back(term.sql());
  const std::string_view direction = ascending ? "" : " desc";
  return fmt::format("{}{}", zelvor::join(terms, fmt::format("{}, ", direction)), direction);
}

// Where the walk along the key needs the index of a list's column, the engine adds up every entry of the list's
// values in the table: a type's vouchers of all the history, for a page of one customer's. With one value at a time
// an index by that column and then a column that the range gives finds only the range's rows of that value, so a
// statement for each value, merged in the key's order, costs what the range holds, whatever the rest of the table.
std::optional<ViewPlanner::ListWalk> ViewPlanner::narrowed_list_walk(const Run& run,
                                                                     const std::vector<const Index*>& needed) const {
  if (needed.empty() || query_.sorts() || run.gathered || query_.zero_or_null() || query_.fixed_levels() == 0 ||
      sql_.dialect().engine() != Engine::firebird || !merge_keeps_order(query_)) {
    return std::nullopt;
  }
  const std::vector<Condition> parts = conjuncts_of(query_.filter());
  for (const Index* index : needed) {
    const Field field = key_field(*index, 0);
    const auto list = std::ranges::find_if(parts, [&](const Condition& part) {
      return part.values.size() > 1 && part.values.size() <= most_values && is_equality_on(field, part);
    });
    if (list == parts.end()) continue;
    // The conditions of a statement of one value.
    std::vector<Condition> given = conjuncts_of(query_.range());
    for (const Condition& part : parts) given.push_back(&part == &*list ? field == list->values.front() : part);
    const Index* narrowing = nullptr;
    for (const Index* other : query_.table(0).keys) {
      if (!same_field(key_field(*other, 0), field) || other->ascending_name.empty() || other->descending_name.empty() ||
          given_levels(*other, given) < 2) {
        continue;
      }
      if (!narrowing || given_levels(*other, given) > given_levels(*narrowing, given)) narrowing = other;
    }
    if (narrowing) return ListWalk{*list, field, index, narrowing};
  }
  return std::nullopt;
}

// Of the indexes that find rows of the filter, the ones that the walk along the key needs from where the run starts.
// An index that finds rows which a good part of the walk's rows meet, a sixteenth or more, would have the engine add
// up that part of the whole table for every page, however far the page lies and however large the table, where the
// walk reads some sixteen rows at most for each that it shows, as many in any table. Told afresh for each run by the
// rows where its walk starts, in its direction, so that the choice goes by the rows that the page reads, wherever a
// locate or a page left it and whatever has been added at either end since. Where a sixteenth or more of them meet the
// whole filter, or the run holds fewer, the walk needs none; else those whose conditions few of them meet, as the
// highest numbers of a type that others outnumber, keep it from reading all that lie between, or, `or_fewest`, the one
// that finds fewest of them where each finds many but the filter few. Not for the walks of a list's values: the rows
// sampled are then the key's, not the walks', and the bitmap of an index that finds many would cost each walk that
// part of the whole history (the pending vouchers of a province, walked a state at a time, are a good part of the
// pending ones, where among all of the key's rows they are few): those are told by the value's walk, `value_walk`.
// Where it needs none and the run's rows beyond a row are the rest of it, at `kept_level`, the rows sampled are kept
// for the walk's first.
ViewPlanner::Needed ViewPlanner::needed_from(const std::vector<FilterIndex>& found_by, const Run& run, bool ascending,
                                             std::optional<std::size_t> kept_level, bool or_fewest,
                                             const ValueWalk* value_walk) const {
  const auto few = [](std::int64_t passing, std::int64_t of) { return 16 * passing < of; };
  Needed needed;
  if (found_by.empty() || sql_.dialect().engine() != Engine::firebird) {
    for (const FilterIndex& index : found_by) needed.indexes.push_back(index.index);
    return needed;
  }
  Rows rows = sample_start(found_by, run, ascending, kept_level.has_value(), value_walk);
  const std::size_t flags = found_by.size() + 1;
  const auto passing = [&](std::size_t flag) {
    return std::ranges::count_if(rows, [&](const Row& row) { return row[row.size() - flags + flag].integer() == 1; });
  };
  const std::size_t whole = found_by.size();
  if (std::ssize(rows) < sampled || !few(passing(whole), std::ssize(rows))) {
    if (kept_level) needed.sample = RunPlan::Sample{std::move(rows), static_cast<std::ptrdiff_t>(flags), *kept_level};
    return needed;
  }
  std::size_t fewest = 0;
  for (std::size_t i = 0; i < found_by.size(); ++i) {
    if (few(passing(i), std::ssize(rows))) needed.indexes.push_back(found_by[i].index);
    if (passing(i) < passing(fewest)) fewest = i;
  }
  if (needed.indexes.empty() && or_fewest) needed.indexes.push_back(found_by[fewest].index);
  return needed;
}

// The first rows of the run's walk along the key, or of a value's walk, within the filter's bounds on the key. Each
// holds, where asked, its position and record; then whether it meets what each index finds of the filter, and last
// whether it meets the filter.
Rows ViewPlanner::sample_start(const std::vector<FilterIndex>& found_by, const Run& run, bool ascending, bool with_rows,
                               const ValueWalk* value_walk) const {
  const Index& key = query_.key();
  std::vector<std::string> columns;
  if (with_rows) {
    for (const OrderTerm& term : query_.order()) columns.push_back(term.position_sql());
    columns.push_back(query_.record_columns());
  }
  Values values;
  for (const FilterIndex& index : found_by) {
    columns.push_back(index.served.empty() ? "0" : fmt::format("iif({}, 1, 0)", index.served.sql));
    values.insert(values.end(), index.served.values.begin(), index.served.values.end());
  }
  const Condition& filter = value_walk ? value_walk->filter : query_.filter();
  columns.push_back(fmt::format("iif({}, 1, 0)", filter.sql));
  values.insert(values.end(), filter.values.begin(), filter.values.end());
  const Condition where =
      query_.condition_of(run, ascending, value_walk ? bounds_on_key() && value_walk->value : bounds_on_key());
  values.insert(values.end(), where.values.begin(), where.values.end());
  const Index& walked = value_walk ? *value_walk->walk.index : key;
  const std::string statement = sql_.dialect().first(
      sampled,
      fmt::format(
          "select {} from {}{}{} order by {}", zelvor::join(columns, ", "), query_.from(), where_clause(where),
          query_.plan_clause(fmt::format("order {}", ascending ? walked.ascending_name : walked.descending_name)),
          value_walk ? walk_order(value_walk->walk, run, ascending) : query_.order_by(run, ascending)));
  return sql_.run(statement, values).rows;
}

// The filter's bounds on the key's own columns. Beyond them no row meets the filter, so the rows that tell how a walk
// goes on are read within them: a page that the filter ends, as after the last external number that starts so, is
// told by the rows that it may show and not by those that lie beyond.
Condition ViewPlanner::bounds_on_key() const {
  const Index& key = query_.key();
  Condition bounds;
  for (const Condition& part : conjuncts_of(query_.filter())) {
    for (std::size_t level = query_.fixed_levels(); level < key.columns.size(); ++level) {
      if (is_search_on(key_field(key, level), part)) {
        bounds = bounds && part;
        break;
      }
    }
  }
  return bounds;
}

// One statement for each value of the list, each at most a page and told by the indexes that its walk needs, merged
// in the order of the key.
RunPlan ViewPlanner::merged(const ListWalk& walk, const Run& run, bool ascending,
                            const std::vector<std::vector<const Index*>>& found_by) const {
  const Index& walked = walk.narrowing ? query_.key() : *walk.index;
  RunPlan merged{.merged = true};
  for (std::size_t i = 0; i < walk.list.values.size(); ++i) {
    std::vector<std::string> others;
    for (const Index* index : found_by[i]) {
      if (index != &walked) others.emplace_back(ascending ? index->descending_name : index->ascending_name);
    }
    Condition statement =
        query_.select_unordered(query_.condition_of(run, ascending, of_value(walk, walk.list.values[i])));
    statement.sql +=
        query_.plan_clause(fmt::format("order {}{}", ascending ? walked.ascending_name : walked.descending_name,
                                       others.empty() ? "" : fmt::format(" index ({})", zelvor::join(others, ", ")))) +
        " order by " + walk_order(walk, run, ascending);
    merged.statements.push_back(std::move(statement));
  }
  return merged;
}

// The walk of the run along the key, told by the indexes found by.
Condition ViewPlanner::select(const Run& run, bool ascending, const std::vector<const Index*>& found_by) const {
  const Index& key = query_.key();
  Condition statement = query_.select_unordered(query_.condition_of(run, ascending));
  const std::string_view index = ascending ? key.ascending_name : key.descending_name;
  if (run.gathered) {
    statement.sql += query_.plan_clause(fmt::format("index ({})", key.ascending_name));
  } else if (!query_.sorts() && !index.empty()) {
    statement.sql += query_.plan_clause(fmt::format("order {}{}", index, filter_indexes(found_by, ascending)));
  }
  statement.sql += " order by " + query_.order_by(run, ascending);
  return statement;
}

// Invoices in the order of their type would be read past all the delivery notes that a filter on the table of types
// refuses. So where that table says which values of the leading column pass, only the runs of those are read.
Runs ViewPlanner::parts_that_may_pass(const Run& run, bool ascending) const {
  if (query_.sorts() || !run.outermost || query_.order().size() < 2) return {run};
  const Field leading = key_field(query_.key(), query_.fixed_levels());
  for (const std::size_t table : query_.joined_in_sql()) {
    const std::optional<Field> joined_by = query_.joined_by(table);
    if (!joined_by || !same_field(*joined_by, leading)) continue;
    const std::optional<Rows> values = passing_keys(table, leading, run.start, ascending);
    if (!values) continue;
    Runs parts;
    for (const Row& value : *values) parts.push_back({.start = query_.order().front().at(value.front())});
    return parts;
  }
  return {run};
}

// The keys of a joined table's rows that the filter accepts, in order and within `bounds` on the column that refers
// to them. Unknown when they are many, or when a row that refers to none would pass too.
std::optional<Rows> ViewPlanner::passing_keys(std::size_t position, const Field& referring, const Condition& bounds,
                                              bool ascending) const {
  constexpr int most_keys = 100;
  const Table& table = query_.table(position);
  const Condition own = filter_only_on(position, query_.filter());
  const std::string from = fmt::format("{} {}", table.name, query_.alias(position));
  // The join finds no row by a key that is NULL, and finds it through the primary key, without reading the table.
  const Field key = key_field(*table.primary_key, 0);
  const std::string missing_row = fmt::format("select 1 from ({}) nothing left join {} on {}.{} = ?{}",
                                              sql_.dialect().select_expression("1 as one"), from,
                                              query_.alias(position), key.column().name, where_clause(own));
  Values missing_values{Value()};
  missing_values.insert(missing_values.end(), own.values.begin(), own.values.end());
  if (!sql_.run(missing_row, missing_values).rows.empty()) return std::nullopt;

  // The rows that are there, as the table's own indexes find them: not with the blanks of a missing row. Where an index
  // finds the rows that the filter gives one value or a list, the engine is told to go by it and to sort the few
  // found, rather than walk the whole table along its primary key for the order or the bounds.
  const Condition present = filter_only_on(position, query_.selection().filter);
  const std::vector<Condition> parts = conjuncts_of(present);
  const auto finds_parts = [&](const Index* index) {
    return index != table.primary_key && std::ranges::any_of(parts, [&](const Condition& part) {
             return is_equality_on(key_field(*index, 0), part);
           });
  };
  const auto finding = std::ranges::find_if(table.keys, finds_parts);
  std::string plan;
  std::string order = referring.sql();
  if (finding != table.keys.end()) {
    plan = fmt::format(" plan ({} index ({}))", query_.alias(position), (*finding)->ascending_name);
    order = off_its_indexes(order, key.column().type->kind == ValueKind::text);
  }
  const std::string keys =
      fmt::format("select {0} from (select {1} as {2} from {3}{4}{5}) {6}{7} order by {8}{9}", referring.sql(),
                  key.column().name, referring.column().name, from, where_clause(present), plan, query_.alias(0),
                  where_clause(bounds), order, ascending ? "" : " desc");
  Rows found = sql_.run(sql_.dialect().first(most_keys, keys), (present && bounds).values).rows;
  return std::ssize(found) < most_keys ? std::optional(std::move(found)) : std::nullopt;
}

// The parts of the filter that speak of that joined table alone.
Condition ViewPlanner::filter_only_on(std::size_t table, const Condition& filter) const {
  Condition own;
  for (const Condition& part : conjuncts_of(filter)) {
    const auto mentioned = [&](std::size_t other) { return query_.mentions(part.sql, other); };
    if (mentioned(table) && !mentioned(0) && std::ranges::count_if(query_.joined_in_sql(), mentioned) == 1) {
      own = own && part;
    }
  }
  return own;
}

}  // namespace zelvor::db
