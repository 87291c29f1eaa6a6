#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/errors.h"
#include "runtime/value.h"

namespace zelvor::db {

// A statement that failed. what() is Spanish and ends with the engine's own words.
class DatabaseError : public Error {
 public:
  enum class Kind { duplicate_key, lock_timeout, connection_lost, other };

  DatabaseError(Kind kind, const std::string& text) : Error(text), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// What a clerk is told of a row that another user holds.
inline constexpr std::string_view held_row_advice =
    "Otro usuario está modificando los mismos datos. Espere un momento y vuelva a intentar.";

using Row = Values;
using Rows = std::vector<Row>;

struct Result {
  Rows rows;
  // Rows inserted, updated or deleted.
  std::int64_t affected = 0;
};

enum class Isolation {
  read_committed,
  snapshot,
  // As read_committed, but a row that another open transaction has written is not read as it was last committed: the
  // read waits for that transaction to end, as a write would.
  latest,
};

struct TransactionOptions {
  int lock_timeout_seconds = 15;
  Isolation isolation = Isolation::read_committed;
  // A table that a transaction which may write keeps all others from writing, from its start to its end. Another that
  // reserves it too waits at its start, as for a locked row: the reservation alone is a turn that writes no row.
  std::string reserved_table;
};

// What a driver supplies. One thread uses a connection at a time. Every failure throws DatabaseError.
class Connection {
 public:
  virtual ~Connection() = default;

  // Runs one statement with a value for each '?', and reads its whole answer. Outside a transaction it commits by
  // itself. An empty date is bound as NULL; a decimal is rounded to its parameter's places only where it is stored.
  virtual Result execute(std::string_view statement, std::span<const Value> values) = 0;

  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() noexcept = 0;
  // For the transactions that start from now on.
  virtual void set_options(const TransactionOptions& options) = 0;
  // Throws when the connection has been lost. Outside a transaction.
  virtual void ping() {
    begin();
    rollback();
  }
};

}  // namespace zelvor::db
