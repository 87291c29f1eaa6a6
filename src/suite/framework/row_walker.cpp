/*
 * Walks the rows of several views in timed turns, each turn one transaction. take_turn() first
 * counts rows for percent(), then lets commit_until() and walk() take rows until the time is
 * spent. Progress is kept in place_, which moves on only after a commit. When a row fails, its
 * exception leaves the transaction uncommitted, and the rows before it are taken a second time and
 * stored.
 */
#include "suite/framework/row_walker.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "runtime/concat.h"

namespace zelvor::suite {
namespace {

constexpr int rows_per_read = 250;
constexpr int rows_per_count = 500;

class SkippedRow : public Error {
  using Error::Error;
};

// Carries its own copy of the row, because the rows that were read are gone when take_turn()
// catches it.
struct FailedRow {
  db::ViewRow row;
  std::string text;
  bool skipped = false;
};

std::vector<db::ViewRow> read_rows(db::Sql& sql, const Pass& pass, const std::optional<db::ViewRow>& last) try {
  const db::Selection selection = pass.selection();
  return last ? pass.view.read_beyond(sql, selection, *last, db::Direction::forward, rows_per_read)
              : pass.view.read(sql, selection, db::Direction::forward, rows_per_read);
} catch (const db::DatabaseError& error) {
  throw Error(concat("No se ha podido mandar el filtro|", error.what()));
}

void take_row(const Pass& pass, const db::ViewRow& row) try {
  pass.view.load(row);
  // SkippedRow is an Error too, so its handler has to come first.
  pass.take_record();
} catch (const SkippedRow& error) {
  throw FailedRow{row, error.what(), true};
} catch (const Error& error) {
  throw FailedRow{row, concat("El proceso se detuvo en ", pass.row_name(), ".|", error.what())};
}

}  // namespace

void skip_row_on_failure(const std::string& text, const std::function<void()>& step) try {
  step();
} catch (const db::DatabaseError& error) {
  // A lost connection is not the row's doing, so it must not pass for a skipped row.
  if (error.kind() == db::DatabaseError::Kind::connection_lost) throw;
  throw SkippedRow(concat(text, "|", error.what()));
}

RowWalker::RowWalker(db::Sql& sql, std::vector<Pass> passes) : sql_(sql), passes_(std::move(passes)) {}

// Counting a table at one go can take seconds, since the engine then clears away what the last run left behind.
void RowWalker::count_more() {
  const Pass& pass = passes_[passes_counted_];
  const int rows = pass.view.count_beyond(sql_, pass.selection(), counted_up_to_, rows_per_count);
  total_rows_ += rows;
  // A full batch may have more behind it: 1000 rows take three calls, which count 500, 500 and 0.
  if (rows == rows_per_count) return;
  ++passes_counted_;
  counted_up_to_ = {};
}

int RowWalker::percent() const {
  if (finished()) return 100;
  // Stays at 99 until the last pass has ended, even when rows added meanwhile exceed the count.
  // 150 rows of 400 give 37, and the 1 avoids dividing by zero.
  return static_cast<int>(std::min<std::int64_t>(99, std::int64_t{100} * rows_done() / std::max(total_rows_, 1)));
}

RowWalker::Budget::Budget(std::optional<Clock::duration> length) {
  if (length) end_ = Clock::now() + *length;
}

void RowWalker::Budget::leave_out(Clock::duration spent) {
  if (end_) *end_ += spent;
}

std::optional<std::string> RowWalker::take_turn(int milliseconds) {
  if (finished()) return std::nullopt;
  Budget budget{std::chrono::milliseconds(milliseconds)};
  while (passes_counted_ < passes_.size()) {
    count_more();
    if (budget.is_spent()) return std::nullopt;
  }
  try {
    int rows = 0;
    // The first row is taken even when the time is already spent, so a turn that reaches the rows
    // gets on by at least one.
    commit_until([&](const db::ViewRow&) { return rows++ > 0 && budget.is_spent(); }, budget);
    return std::nullopt;
  } catch (const FailedRow& failed) {
    // Doing the rows before it again costs less than a savepoint for each row of every run.
    bool met_again = false;
    try {
      Budget unlimited;
      met_again =
          commit_until([&](const db::ViewRow& row) { return row.primary_key == failed.row.primary_key; }, unlimited);
    } catch (const FailedRow& earlier) {
      throw Error(earlier.text);
    }
    if (!failed.skipped) throw Error(failed.text);
    // If the row was not met again, the pass ended and place_ already stands at the next one,
    // where this row's position would be wrong.
    if (met_again) {
      place_.last = failed.row;
      ++place_.rows_done;
    }
    return failed.text;
  }
}

bool RowWalker::commit_until(const StopBefore& stop_before, Budget& budget) {
  Place place = place_;
  db::Transaction transaction(sql_);
  const bool stopped = walk(place, stop_before, budget);
  transaction.commit();
  // A new pass starts unprepared and without a last row, but the count of rows done runs on.
  place_ = stopped ? place : Place{.pass = place.pass + 1, .rows_done = place.rows_done};
  return stopped;
}

bool RowWalker::walk(Place& place, const StopBefore& stop_before, Budget& budget) const {
  const Pass& pass = passes_[place.pass];
  while (!place.prepared) {
    place.prepared = !pass.prepare || pass.prepare();
    if (!place.prepared && budget.is_spent()) return true;
  }
  for (;;) {
    const auto reading = Budget::Clock::now();
    std::vector<db::ViewRow> rows = read_rows(sql_, pass, place.last);
    budget.leave_out(Budget::Clock::now() - reading);
    for (db::ViewRow& row : rows) {
      // The row stopped at is not recorded, so the next turn reads it first.
      if (stop_before(row)) return true;
      take_row(pass, row);
      place.last = std::move(row);
      ++place.rows_done;
    }
    if (std::ssize(rows) < rows_per_read) return false;
  }
}

}  // namespace zelvor::suite
