/*
 * Wraps each connection given to watch() in one that forwards to the real connection and reports
 * to a State shared by the monitor and its wrappers. A statement passes State::before, which
 * counts it and may throw in its place, then runs, is timed, and, if the database refuses it, is
 * checked against the failures that the test expects. Commit takes the same path and can
 * afterwards be reported as a lost connection, though it was carried out. Open transactions are
 * kept apart, by thread and for the whole process, so thread_is_in_transaction() needs no monitor.
 */
#include "support/database/statement_monitor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace zelvor::testing {
namespace {

constexpr const char* injected_failure = "Falla provocada por la prueba.";

// By the thread that began them: one thread may end a transaction that another began.
struct OpenTransactions {
  std::mutex mutex;
  std::map<std::thread::id, int> by_thread;

  // A thread with transactions on two connections counts 1, 2, then 1 again as they end. At 0 the
  // entry goes, because of() only asks whether there is one.
  void add(std::thread::id thread, int change) {
    const std::lock_guard lock(mutex);
    if ((by_thread[thread] += change) == 0) by_thread.erase(thread);
  }
  bool of(std::thread::id thread) {
    const std::lock_guard lock(mutex);
    return by_thread.contains(thread);
  }
};

OpenTransactions& open_transactions() {
  // One table for all monitors, built at first use; the language makes that safe between threads.
  static OpenTransactions open;
  return open;
}

}  // namespace

struct StatementMonitor::State {
  // Runs the predicate with the mutex held, so a predicate that calls back into the monitor would
  // deadlock. The statement is counted even when it is replaced by a failure. Begin and rollback
  // do not pass here: they are neither counted nor made to fail.
  void before(std::string_view statement) {
    const std::lock_guard lock(mutex);
    ++count;
    if (!picks || !picks(statement)) return;
    injected = true;
    throw db::DatabaseError(kind, injected_failure);
  }

  void committed() {
    const std::lock_guard lock(mutex);
    // Clearing the flag here limits the loss to one commit. Control arrives only after the real
    // commit has succeeded.
    if (!std::exchange(loses_answer, false)) return;
    injected = true;
    throw db::DatabaseError(Kind::connection_lost, injected_failure);
  }

  // Expected failures are used up first, even when any number is allowed, so the destructor's
  // check still holds. With two expected, the first two refusals bring the count to 0 and a third
  // fails the test.
  void refused(std::string_view statement, const db::DatabaseError& error) {
    const std::lock_guard lock(mutex);
    if (expected_failures > 0) {
      --expected_failures;
    } else if (!failures_allowed) {
      ADD_FAILURE() << "A statement failed: " << statement << '\n' << error.what();
    }
  }

  void timed(const Timing& timing) {
    // The timer is copied under the lock and called outside it, so it may use the monitor and does
    // not hold up other threads. It can therefore run on several threads at once and must guard
    // what it shares.
    Timer told;
    {
      const std::lock_guard lock(mutex);
      told = timer;
    }
    if (told) told(timing);
  }

  WaitCounter waits_counter() {
    const std::lock_guard lock(mutex);
    return counter;
  }

  std::mutex mutex;
  Timer timer;
  WaitCounter counter;
  int count = 0;
  int expected_failures = 0;
  bool failures_allowed = false;
  Predicate picks;
  Kind kind = Kind::other;
  bool loses_answer = false;
  bool injected = false;
};

class StatementMonitor::WatchedConnection : public db::Connection {
 public:
  WatchedConnection(std::unique_ptr<db::Connection> real, std::shared_ptr<State> state)
      : real_(std::move(real)), state_(std::move(state)) {}

  static int next_serial() {
    static std::atomic<int> serial = 0;
    return ++serial;
  }
  // A connection dropped in mid-transaction must give back its count, or its thread would seem to
  // be in a transaction for the rest of the process.
  ~WatchedConnection() override { note_transaction(false); }

  db::Result execute(std::string_view statement, std::span<const Value> values) override {
    return watched(statement, [&] { return real_->execute(statement, values); });
  }
  void begin() override {
    const Clock::time_point began = Clock::now();
    // When this throws, no transaction is noted and nothing is timed.
    real_->begin();
    note_transaction(true);
    state_->timed(
        {.statement = "begin", .began = began, .ended = Clock::now(), .in_transaction = true, .connection = serial_});
  }
  void commit() override {
    // Asked before the commit, since the query looks for the current transaction, which is gone
    // afterwards. If the commit then fails, the transaction stays noted as open until a rollback
    // or the destructor.
    count_waits();
    watched("commit", [&] { real_->commit(); });
    note_transaction(false);
    state_->committed();
  }
  void rollback() noexcept override {
    count_waits();
    const Clock::time_point began = Clock::now();
    real_->rollback();
    // Read before the note clears it: a rollback without an open transaction is not told to the
    // timer.
    const bool was_open = in_transaction_;
    note_transaction(false);
    if (was_open)
      state_->timed({.statement = "rollback",
                     .began = began,
                     .ended = Clock::now(),
                     .in_transaction = true,
                     .connection = serial_});
  }
  void set_options(const db::TransactionOptions& options) override { real_->set_options(options); }

 private:
  // The engine counts, for each transaction, the waits for a row that another held, and the tables of those rows. A
  // transaction whose connection is gone tells nothing.
  void count_waits() noexcept {
    if (!in_transaction_) return;
    const WaitCounter counter = state_->waits_counter();
    if (!counter) return;
    LockWaits waits;
    try {
      // Goes straight to the real connection, so this query is not counted, timed or made to fail.
      const db::Result result = real_->execute(
          "select trim(t.mon$table_name), r.mon$record_waits from mon$table_stats t"
          " join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id"
          " where t.mon$stat_group = 2 and r.mon$record_waits > 0 and t.mon$stat_id ="
          " (select mon$stat_id from mon$transactions where mon$transaction_id = current_transaction)",
          {});
      for (const db::Row& row : result.rows) waits[lower(row.at(0).text())] = row.at(1).integer();
    } catch (const std::exception&) {
      // A query that fails only loses the report; it must not keep the transaction from ending.
      return;
    }
    if (!waits.empty()) counter(serial_, waits);
  }

  // Counted for the thread that began the transaction, whichever thread ends it.
  void note_transaction(bool open) {
    // Sets the new state and compares it with the old one. A repeated end changes nothing, so a
    // rollback followed by the destructor subtracts only once.
    if (open == std::exchange(in_transaction_, open)) return;
    if (open) opened_by_ = std::this_thread::get_id();
    open_transactions().add(opened_by_, open ? 1 : -1);
  }

  template <class Run>
  std::invoke_result_t<Run> watched(std::string_view statement, Run run) {
    // Outside the try, so an injected failure is neither timed nor held against the test.
    state_->before(statement);
    Timing timing{
        .statement = statement, .began = Clock::now(), .in_transaction = in_transaction_, .connection = serial_};
    try {
      // A void result cannot be kept in a variable while the end is timed, hence the two branches.
      if constexpr (std::is_void_v<std::invoke_result_t<Run>>) {
        run();
        timing.ended = Clock::now();
        state_->timed(timing);
      } else {
        std::invoke_result_t<Run> result = run();
        timing.ended = Clock::now();
        state_->timed(timing);
        return result;
      }
    } catch (const db::DatabaseError& error) {
      // Only a DatabaseError is timed and checked here; the code under test still receives it.
      timing.ended = Clock::now();
      timing.failure = error.kind();
      state_->timed(timing);
      state_->refused(statement, error);
      throw;
    }
  }

  std::unique_ptr<db::Connection> real_;
  std::shared_ptr<State> state_;
  bool in_transaction_ = false;
  std::thread::id opened_by_;
  const int serial_ = next_serial();
};

StatementMonitor::StatementMonitor() : state_(std::make_shared<State>()) {}

StatementMonitor::~StatementMonitor() {
  // The lock is released before the state_ member is, so the mutex still exists at that point.
  const std::lock_guard lock(state_->mutex);
  EXPECT_EQ(state_->expected_failures, 0) << "A statement was expected to fail and none did";
}

std::unique_ptr<db::Connection> StatementMonitor::watch(std::unique_ptr<db::Connection> connection) const {
  // The wrapper shares ownership of the state and may outlive the monitor.
  return std::make_unique<WatchedConnection>(std::move(connection), state_);
}

int StatementMonitor::statement_count() const {
  const std::lock_guard lock(state_->mutex);
  return state_->count;
}

bool StatementMonitor::thread_is_in_transaction() { return open_transactions().of(std::this_thread::get_id()); }

void StatementMonitor::expect_failure() {
  const std::lock_guard lock(state_->mutex);
  ++state_->expected_failures;
}

void StatementMonitor::allow_failures() {
  const std::lock_guard lock(state_->mutex);
  state_->failures_allowed = true;
}

void StatementMonitor::fail_statement(int n, Kind kind) {
  // The countdown lives in the stored predicate. With n = 2 the next statement brings it to 1 and
  // passes, the second brings it to 0 and fails, and later ones go below 0 and pass.
  fail_when([n](std::string_view) mutable { return --n == 0; }, kind);
}

void StatementMonitor::fail_when(Predicate picks, Kind kind) {
  const std::lock_guard lock(state_->mutex);
  state_->picks = std::move(picks);
  state_->kind = kind;
  // Forgets earlier injections, so that stop_failing() answers for this request alone.
  state_->injected = false;
}

void StatementMonitor::lose_answer_of_commit() {
  const std::lock_guard lock(state_->mutex);
  state_->loses_answer = true;
  state_->injected = false;
}

void StatementMonitor::time_statements(Timer timer) {
  const std::lock_guard lock(state_->mutex);
  state_->timer = std::move(timer);
}

void StatementMonitor::count_lock_waits(WaitCounter counter) {
  const std::lock_guard lock(state_->mutex);
  state_->counter = std::move(counter);
}

bool StatementMonitor::stop_failing() {
  const std::lock_guard lock(state_->mutex);
  state_->picks = nullptr;
  state_->loses_answer = false;
  // Answers and resets at once: a second call in a row gives false.
  return std::exchange(state_->injected, false);
}

}  // namespace zelvor::testing
