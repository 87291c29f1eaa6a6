#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "db/connection.h"

namespace zelvor::testing {

// Watches the statements of the code under test, on any number of connections and threads. A commit counts as the
// statement "commit". One that the database refuses fails the test, even when the code swallows the error.
class StatementMonitor {
 public:
  using Predicate = std::function<bool(std::string_view statement)>;
  using Kind = db::DatabaseError::Kind;
  using Clock = std::chrono::steady_clock;
  // A statement that has ended, on the thread that ran it. A transaction's start counts as "begin", its end as
  // "commit" or "rollback".
  struct Timing {
    std::string_view statement;
    Clock::time_point began, ended;
    // Whether it ran inside a transaction that the thread had begun; "begin" does.
    bool in_transaction = false;
    std::optional<Kind> failure;
    // Tells apart the connections, of which one thread may use several: each has its own transactions.
    int connection = 0;
  };
  using Timer = std::function<void(const Timing& timing)>;

  StatementMonitor();
  ~StatementMonitor();

  std::unique_ptr<db::Connection> watch(std::unique_ptr<db::Connection> connection) const;

  // Since the start of the test.
  int statement_count() const;

  // Whether the calling thread has begun a transaction and not ended it.
  static bool thread_is_in_transaction();

  // The database must refuse one more statement before the test ends.
  void expect_failure();
  // It may refuse any number, as when threads race.
  void allow_failures();

  // Throws DatabaseError in place of the nth statement from now on; 1 is the next.
  void fail_statement(int n, Kind kind = Kind::other);
  // Throws it in place of every statement that the predicate picks.
  void fail_when(Predicate picks, Kind kind = Kind::other);
  // The next commit is carried out, but the connection is lost before its answer arrives.
  void lose_answer_of_commit();
  // Ends any of these, and answers whether it made a statement fail.
  bool stop_failing();

  // Told of every statement that ends from now on, on any connection. It must not use the database.
  void time_statements(Timer timer);

  // The number of times that a transaction waited for a row that another held locked, by table, as the engine counts
  // them; only tables with waits.
  using LockWaits = std::map<std::string, long long>;
  using WaitCounter = std::function<void(int connection, const LockWaits& waits)>;
  // From now on, just before each transaction of the code under test ends, the engine is asked what it waited for,
  // and the answer is told on the thread that ends it when there was any wait. It must not use the database. Costs a
  // query of the engine's monitoring tables at every end.
  void count_lock_waits(WaitCounter counter);

 private:
  struct State;
  class WatchedConnection;

  std::shared_ptr<State> state_;
};

}  // namespace zelvor::testing
