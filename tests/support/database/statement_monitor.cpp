#include "support/database/statement_monitor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <utility>

namespace zelvor::testing {

struct StatementMonitor::State {
  void before(std::string_view statement) {
    const std::lock_guard lock(mutex);
    ++count;
    if (!picks || !picks(statement)) return;
    injected = true;
    throw db::DatabaseError(kind, "Falla provocada por la prueba.");
  }

  void refused(std::string_view statement, const db::DatabaseError& error) {
    const std::lock_guard lock(mutex);
    if (expected_failures > 0) {
      --expected_failures;
    } else if (!failures_allowed) {
      ADD_FAILURE() << "A statement failed: " << statement << '\n' << error.what();
    }
  }

  std::mutex mutex;
  int count = 0;
  std::atomic<int> open_transactions = 0;
  int expected_failures = 0;
  bool failures_allowed = false;
  Predicate picks;
  Kind kind = Kind::other;
  bool injected = false;
};

class StatementMonitor::WatchedConnection : public db::Connection {
 public:
  WatchedConnection(std::unique_ptr<db::Connection> real, std::shared_ptr<State> state)
      : real_(std::move(real)), state_(std::move(state)) {}
  ~WatchedConnection() override { set_in_transaction(false); }

  db::Result execute(std::string_view statement, std::span<const Value> values) override {
    return watched(statement, [&] { return real_->execute(statement, values); });
  }
  void begin() override {
    real_->begin();
    set_in_transaction(true);
  }
  void commit() override {
    watched("commit", [&] { real_->commit(); });
    set_in_transaction(false);
  }
  void rollback() noexcept override {
    real_->rollback();
    set_in_transaction(false);
  }
  void set_options(const db::TransactionOptions& options) override { real_->set_options(options); }

 private:
  void set_in_transaction(bool open) { state_->open_transactions += open - std::exchange(in_transaction_, open); }

  template <class Run>
  std::invoke_result_t<Run> watched(std::string_view statement, Run run) {
    state_->before(statement);
    try {
      return run();
    } catch (const db::DatabaseError& error) {
      state_->refused(statement, error);
      throw;
    }
  }

  std::unique_ptr<db::Connection> real_;
  std::shared_ptr<State> state_;
  bool in_transaction_ = false;
};

StatementMonitor::StatementMonitor() : state_(std::make_shared<State>()) {}

StatementMonitor::~StatementMonitor() {
  const std::lock_guard lock(state_->mutex);
  EXPECT_EQ(state_->expected_failures, 0) << "A statement was expected to fail and none did";
}

std::unique_ptr<db::Connection> StatementMonitor::watch(std::unique_ptr<db::Connection> connection) const {
  return std::make_unique<WatchedConnection>(std::move(connection), state_);
}

int StatementMonitor::statement_count() const {
  const std::lock_guard lock(state_->mutex);
  return state_->count;
}

int StatementMonitor::open_transactions() const { return state_->open_transactions; }

void StatementMonitor::expect_failure() {
  const std::lock_guard lock(state_->mutex);
  ++state_->expected_failures;
}

void StatementMonitor::allow_failures() {
  const std::lock_guard lock(state_->mutex);
  state_->failures_allowed = true;
}

void StatementMonitor::fail_statement(int n, Kind kind) {
  fail_when([n](std::string_view) mutable { return --n == 0; }, kind);
}

void StatementMonitor::fail_when(Predicate picks, Kind kind) {
  const std::lock_guard lock(state_->mutex);
  state_->picks = std::move(picks);
  state_->kind = kind;
  state_->injected = false;
}

bool StatementMonitor::stop_failing() {
  const std::lock_guard lock(state_->mutex);
  state_->picks = nullptr;
  return std::exchange(state_->injected, false);
}

}  // namespace zelvor::testing
