#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "db/condition.h"
#include "db/ordering.h"
#include "db/sql.h"
#include "db/view.h"
#include "db/view_query.h"

// How the rows of a view are found: along which index, told by which others, in which statements.
namespace zelvor::db {

// The index that the rows of a selection are read along. A click on the heading of a column that starts a key needs
// no sort.
const Index& walked_key(const Table& table, const Selection& selection);

// How a run is read.
struct RunPlan {
  // The first rows of the run's walk, read while choosing it.
  struct Sample {
    // Each row holds its position and record, and then `flags` columns, of which the last is 1 where the row meets
    // the filter.
    Rows rows;
    std::ptrdiff_t flags;
    // The level of the order that the run bounds: the rows beyond a row at that level and deeper are the rest of it.
    std::size_t level;
  };

  // Each asked for the first page of its rows, which are the run's.
  std::vector<Condition> statements;
  // The statements' rows are merged in the order of the view.
  bool merged = false;
  // Where the walk needs no other index, the rows that it starts with.
  std::optional<Sample> sample;
  // Where the walk needs no other index and the filter names a list of values: the walk of each value, merged, which
  // reads at most a page of each whatever the other rows between them. Taken where the sample's rows that meet the
  // filter are too sparse for the walk alone to find the rest of the page soon.
  std::vector<Condition> value_walks;
};

// Chooses how the runs of one selection are read, from statistics that it samples where they start.
class ViewPlanner {
 public:
  // The rows sampled where a walk starts to tell how it goes on.
  static constexpr int sampled = 48;

  ViewPlanner(const ViewQuery& query, Sql& sql) : query_(query), sql_(sql) {}

  RunPlan plan(const Run& run, bool ascending) const;
  // The runs that a run is read as.
  Runs parts_that_may_pass(const Run& run, bool ascending) const;

 private:
  // An index that finds rows of the filter, and what of the filter it finds.
  struct FilterIndex {
    const Index* index;
    Condition served;
    // The run gives a value to a column of the key that the index goes by: it finds only rows of the run.
    bool within_run = false;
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

  // The walk of one of a list's values: that value, and the filter with it in place of the list.
  struct ValueWalk {
    const ListWalk& walk;
    Condition value;
    Condition filter;
  };

  // The indexes that the walk needs, and where it needs none and keeps them, the rows sampled.
  struct Needed {
    std::vector<const Index*> indexes;
    std::optional<RunPlan::Sample> sample;
  };

  std::optional<std::size_t> walked_level(const Run& run) const;
  std::vector<FilterIndex> filter_index_list(const Condition& filter, const Run& run) const;
  // The longest list whose values are walked one at a time from the start; and where its index would be needed.
  static constexpr std::size_t most_values = 8;
  static constexpr std::size_t most_walked_values = 32;

  std::optional<ListWalk> list_walk(const Run& run, bool ascending, const std::vector<FilterIndex>& found_by,
                                    std::size_t longest = most_values) const;
  std::vector<const Index*> needed_by_walk(const ListWalk& walk, const Value& value, const Run& run,
                                           bool ascending) const;
  Condition of_value(const ListWalk& walk, const Value& value) const;
  std::string walk_order(const ListWalk& walk, const Run& run, bool ascending) const;
  std::optional<ListWalk> narrowed_list_walk(const Run& run, const std::vector<const Index*>& needed) const;
  Needed needed_from(const std::vector<FilterIndex>& found_by, const Run& run, bool ascending,
                     std::optional<std::size_t> kept_level, bool or_fewest,
                     const ValueWalk* value_walk = nullptr) const;
  Rows sample_start(const std::vector<FilterIndex>& found_by, const Run& run, bool ascending, bool with_rows,
                    const ValueWalk* value_walk) const;
  Condition bounds_on_key() const;
  // `found_by` gives the indexes of each value's walk.
  RunPlan merged(const ListWalk& walk, const Run& run, bool ascending,
                 const std::vector<std::vector<const Index*>>& found_by) const;
  Condition select(const Run& run, bool ascending, const std::vector<const Index*>& found_by) const;
  std::optional<Rows> passing_keys(std::size_t position, const Field& referring, const Condition& bounds,
                                   bool ascending) const;
  Condition filter_only_on(std::size_t table, const Condition& filter) const;

  const ViewQuery& query_;
  Sql& sql_;
};

}  // namespace zelvor::db
