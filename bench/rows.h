#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a save writes, table by table, against the rows that it has to write. Knows nothing of the database, so that
// a test can hand it the counts of a save that never ran.
namespace zelvor::bench {

// Rows of one table that were inserted, updated and deleted.
struct TableWrites {
  std::int64_t inserted = 0;
  std::int64_t updated = 0;
  std::int64_t deleted = 0;

  bool operator==(const TableWrites&) const = default;
};

// By the table's name, in capitals as the engine gives it.
using Writes = std::map<std::string, TableWrites>;

// What b wrote after a: the counts only grow.
Writes operator-(const Writes& b, const Writes& a);
// The most of each count in either.
Writes most_of(const Writes& a, const Writes& b);

// Rows of one table that a save has to write: what it stores, and nothing that it could leave.
struct Required {
  std::string table;
  std::int64_t inserted = 0;
  std::int64_t updated = 0;
  // What those rows are, as "the instalments".
  std::string what;
};

// Each table at most once.
using RowList = std::vector<Required>;

// The rows that the list asks of a table, none when it is not on it.
TableWrites required_of(const RowList& list, const std::string& table);

struct WritesCheck {
  // Table by table, what the save wrote against the list, and what the floor wrote (its own rows and those that the
  // engine's triggers added for them); then the pages that both wrote.
  std::string report;
  // What the save wrote beyond the list and beyond what the engine wrote for the floor's rows, as
  // "CBTES 1 updated", and what the floor failed to write of the list; empty when neither.
  std::string fault;
};

// A table that the list does not name may hold only what the engine added for the floor's rows; one that it names,
// what it asks and that. The floor must have written what the list asks. The tables of `kept` (the sums that the
// triggers keep) are held together: which of them a trigger writes depends on what else stands as a row is written,
// and the floor's rows stand among those of the save that they copy.
WritesCheck check_writes(const RowList& list, const Writes& save, const Writes& floor, std::int64_t save_pages,
                         std::int64_t floor_pages, const std::vector<std::string>& kept = {});

}  // namespace zelvor::bench
