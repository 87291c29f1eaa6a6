#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/view.h"

namespace zelvor::suite {

// One walk over the rows of a view. The work may insert into and delete from the walked table. It must change nothing
// but the database, since what a failure undoes is done again.
struct Pass {
  db::View view;
  // Asked at every turn, so a change applies to the rows that follow.
  std::function<db::Selection()> selection;
  // Before the first row, a piece at a time, so that a long preparation can be paused: it answers whether it is done,
  // and is called again, in the same turn or the next, until it is.
  std::function<bool()> prepare;
  // With the row in the view's records.
  std::function<void()> take_record;
  // The same row, as a message calls it: "el producto TOR-10".
  std::function<std::string()> row_name;
};

// For a row's work: a statement of `step` that the database refuses leaves this row out, with that text for the user,
// where any other failure ends the walk.
void skip_row_on_failure(const std::string& text, const std::function<void()>& step);

// Takes passes in turns. The rows of a turn are committed together, and a row is stored whole or not at all.
class RowWalker {
 public:
  RowWalker(db::Sql& sql, std::vector<Pass> passes);

  // Works for about that long. A row that fails ends the turn, with the rows before it stored: either the answer says
  // why it was left out, or an Error names it and the walk is over.
  std::optional<std::string> take_turn(int milliseconds);

  bool finished() const { return place_.pass == passes_.size(); }
  int rows_done() const { return place_.rows_done; }
  int percent() const;

 private:
  struct Place {
    std::size_t pass = 0;
    bool prepared = false;
    std::optional<db::ViewRow> last;
    int rows_done = 0;
  };
  using StopBefore = std::function<bool(const db::ViewRow&)>;

  // The time that a turn may work. Reading rows is left out of it: a read that few rows pass can take longer than a
  // turn, and would leave each turn a single row.
  class Budget {
   public:
    using Clock = std::chrono::steady_clock;
    // Without a length it is never spent.
    explicit Budget(std::optional<Clock::duration> length = std::nullopt);
    bool is_spent() const { return end_ && Clock::now() >= *end_; }
    void leave_out(Clock::duration spent);

   private:
    std::optional<Clock::time_point> end_;
  };

  void count_more();
  // False when the pass ended first. A preparation that is not done stops when the budget is spent.
  bool commit_until(const StopBefore& stop_before, Budget& budget);
  bool walk(Place& place, const StopBefore& stop_before, Budget& budget) const;

  db::Sql& sql_;
  std::vector<Pass> passes_;
  Place place_;
  int total_rows_ = 0;
  std::size_t passes_counted_ = 0;
  Value counted_up_to_;
};

}  // namespace zelvor::suite
