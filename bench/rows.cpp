/*
 * Works out what a save wrote in each table and whether that is more than it had to. Counts taken
 * before and after are subtracted into the writes of one save, and check_writes sets those beside
 * the list of required rows and beside the writes of the floor. It answers a report of every table
 * and a fault text that stays empty when nothing is out of bounds. A table missing from a map or
 * from the list counts as zeros throughout.
 */
#include "rows.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace zelvor::bench {

// Goes through b alone, so a table found only in a is left out, as is one whose counts did not
// move. From 10 inserted and 4 updated in a to 12 and 4 in b, the table comes out with 2 inserted
// and nothing else.
Writes operator-(const Writes& b, const Writes& a) {
  Writes difference;
  for (const auto& [table, after] : b) {
    const auto found = a.find(table);
    const TableWrites before = found == a.end() ? TableWrites{} : found->second;
    const TableWrites written{after.inserted - before.inserted, after.updated - before.updated,
                              after.deleted - before.deleted};
    if (written != TableWrites{}) difference[table] = written;
  }
  return difference;
}

// Takes each count by itself, so the result may match neither side: 3 inserted and 0 updated
// against 1 and 2 give 3 and 2.
Writes most_of(const Writes& a, const Writes& b) {
  Writes most = a;
  for (const auto& [table, writes] : b) {
    // Makes a row of zeros for a table that only b has, and the maxima then take b's counts.
    TableWrites& kept = most[table];
    kept = {std::max(kept.inserted, writes.inserted), std::max(kept.updated, writes.updated),
            std::max(kept.deleted, writes.deleted)};
  }
  return most;
}

// Deleted is 0 in either case, since a Required has no count of deletions to ask for.
TableWrites required_of(const RowList& list, const std::string& table) {
  const auto found = std::ranges::find(list, table, &Required::table);
  return found == list.end() ? TableWrites{} : TableWrites{found->inserted, found->updated, 0};
}

namespace {

TableWrites of(const Writes& writes, const std::string& table) {
  const auto found = writes.find(table);
  return found == writes.end() ? TableWrites{} : found->second;
}

std::string counts(const TableWrites& writes) {
  std::string text = fmt::format("{} inserted, {} updated", writes.inserted, writes.updated);
  if (writes.deleted != 0) text += fmt::format(", {} deleted", writes.deleted);
  return text;
}

void add(std::string& list, const std::string& item) { list += (list.empty() ? "" : "; ") + item; }

}  // namespace

WritesCheck check_writes(const RowList& list, const Writes& save, const Writes& floor, std::int64_t save_pages,
                         std::int64_t floor_pages, const std::vector<std::string>& kept) {
  // The union of the three sources, each table once and in order of name, so that a table written
  // by only one side is still checked.
  std::set<std::string> tables;
  for (const Required& required : list) tables.insert(required.table);
  for (const auto& [table, writes] : save) tables.insert(table);
  for (const auto& [table, writes] : floor) tables.insert(table);

  WritesCheck check;
  std::int64_t kept_by_save = 0;
  std::int64_t kept_by_floor = 0;
  for (const std::string& table : tables) {
    const TableWrites asked = required_of(list, table);
    const TableWrites saved = of(save, table);
    const TableWrites floored = of(floor, table);
    const auto found = std::ranges::find(list, table, &Required::table);
    check.report += fmt::format("  {}: the save {}; the list {}{}; the floor {}\n", table, counts(saved), counts(asked),
                                found == list.end() ? " (not on it)" : " (" + found->what + ")", counts(floored));
    // Only a table off the list is pooled; one that is both on the list and in `kept` goes through
    // the checks below. Its line is already in the report by now.
    if (found == list.end() && std::ranges::count(kept, table) > 0) {
      kept_by_save += saved.inserted + saved.updated + saved.deleted;
      kept_by_floor += floored.inserted + floored.updated + floored.deleted;
      continue;
    }
    // What the engine writes by itself for the floor's rows, the save may write for its own.
    const TableWrites allowed{std::max(asked.inserted, floored.inserted), std::max(asked.updated, floored.updated),
                              floored.deleted};
    // With 1 row inserted on the list, and a floor that inserted 1 and updated 2, a save of 1
    // inserted and 3 updated is 1 update beyond. A count below what is allowed comes out negative
    // and is no fault.
    const TableWrites beyond{saved.inserted - allowed.inserted, saved.updated - allowed.updated,
                             saved.deleted - allowed.deleted};
    if (beyond.inserted > 0) add(check.fault, fmt::format("{} {} inserted beyond the list", table, beyond.inserted));
    if (beyond.updated > 0) add(check.fault, fmt::format("{} {} updated beyond the list", table, beyond.updated));
    if (beyond.deleted > 0) add(check.fault, fmt::format("{} {} deleted beyond the list", table, beyond.deleted));
    // A floor that did less than the list asks would be too cheap to measure a save against.
    if (floored.inserted < asked.inserted || floored.updated < asked.updated) {
      add(check.fault, fmt::format("the floor wrote {} of {}, short of the list", counts(floored), table));
    }
  }
  if (kept_by_save + kept_by_floor > 0) {
    check.report +=
        fmt::format("  the kept sums together: the save {} rows, the floor {}\n", kept_by_save, kept_by_floor);
  }
  // Only the totals count: 5 rows in one sum and 1 in another pass against the floor's 2 and 4, as
  // both make 6.
  if (kept_by_save > kept_by_floor) {
    add(check.fault, fmt::format("the kept sums {} rows beyond the floor's", kept_by_save - kept_by_floor));
  }
  // The pages are told but not judged, so they never add to the fault.
  check.report += fmt::format("  pages written: the save {}, the floor {}\n", save_pages, floor_pages);
  return check;
}

}  // namespace zelvor::bench
