#include "db/pool.h"

#include <mutex>
#include <utility>

namespace zelvor::db {
namespace {

// Each holds its statements and its page cache, some tens of megabytes. A form that saves a new voucher works with
// three (its own, one aside and one that probes for a free id), and all three are done with when it closes: were one
// of them dropped, the next form would connect anew and prepare its statements again, which takes longer than the
// save itself.
constexpr std::size_t most_idle = 3;

class IdleConnections {
 public:
  // The one used last, or null.
  std::unique_ptr<Connection> take() {
    const std::scoped_lock lock(mutex_);
    if (idle_.empty()) return nullptr;
    std::unique_ptr<Connection> last = std::move(idle_.back());
    idle_.pop_back();
    return last;
  }

  void put(std::unique_ptr<Connection> connection) {
    const std::scoped_lock lock(mutex_);
    if (idle_.size() == most_idle) idle_.erase(idle_.begin());
    idle_.push_back(std::move(connection));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

class BorrowedConnection final : public Connection {
 public:
  BorrowedConnection(std::unique_ptr<Connection> real, std::shared_ptr<IdleConnections> pool)
      : real_(std::move(real)), pool_(std::move(pool)) {}

  ~BorrowedConnection() override {
    real_->rollback();
    if (lost_) return;
    real_->set_options({});
    pool_->put(std::move(real_));
  }

  Result execute(std::string_view statement, std::span<const Value> values) override {
    return noting_loss([&] { return real_->execute(statement, values); });
  }
  void begin() override {
    noting_loss([&] { real_->begin(); });
  }
  void commit() override {
    noting_loss([&] { real_->commit(); });
  }
  void rollback() noexcept override { real_->rollback(); }
  void set_options(const TransactionOptions& options) override { real_->set_options(options); }
  void ping() override {
    noting_loss([&] { real_->ping(); });
  }

 private:
  // One that its user found lost is not lent again, even should it answer a ping: what it was doing when it was lost
  // (a cursor half read, a statement half sent) may be left behind in it.
  template <class Action>
  auto noting_loss(const Action& action) -> decltype(action()) {
    try {
      return action();
    } catch (const DatabaseError& error) {
      if (error.kind() == DatabaseError::Kind::connection_lost) lost_ = true;
      throw;
    }
  }

  std::unique_ptr<Connection> real_;
  std::shared_ptr<IdleConnections> pool_;
  bool lost_ = false;
};

// It may have been lost by its last user, or since then.
bool is_alive(Connection& connection) try {
  connection.ping();
  return true;
} catch (const DatabaseError&) {
  return false;
}

}  // namespace

Connector pooled(Connector connector) {
  return [connector = std::move(connector), pool = std::make_shared<IdleConnections>()] {
    std::unique_ptr<Connection> connection = pool->take();
    while (connection && !is_alive(*connection)) connection = pool->take();
    return std::make_unique<BorrowedConnection>(connection ? std::move(connection) : connector(), pool);
  };
}

}  // namespace zelvor::db
