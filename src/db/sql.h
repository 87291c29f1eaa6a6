#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "db/condition.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/table.h"

namespace zelvor::db {

using Connector = std::function<std::unique_ptr<Connection>()>;

// Columns to store as NULL when their field is 0 or blank. An empty date always is.
using NullWhenEmpty = std::vector<Field>;

// One thread's way to the database: direct statements, and whole records.
//
// Every failure throws DatabaseError, so an empty answer always means that there is no such row. It connects at
// first use, and again after a lost connection once no transaction is open; a transaction that finds the connection
// lost as it begins begins on a new one.
class Sql {
 public:
  Sql(Connector connector, Dialect dialect);
  ~Sql();

  const Dialect& dialect() const { return dialect_; }
  bool in_transaction() const { return depth_ > 0; }
  void set_options(const TransactionOptions& options);
  // Undoes an open transaction. The next use connects again.
  void disconnect() { connection_.reset(); }
  // Connects now where the first statement would, which then runs without waiting for that.
  void connect() {
    use_connection([](Connection&) {});
  }

  Result run(std::string_view statement, const Values& values);

  // Answers the number of rows changed.
  int execute(std::string_view statement, const auto&... values) {
    return static_cast<int>(run(statement, {Value(values)...}).affected);
  }
  Rows rows(std::string_view statement, const auto&... values) { return run(statement, {Value(values)...}).rows; }
  std::optional<Row> row(std::string_view statement, const auto&... values) {
    Rows found = rows(statement, values...);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
  }
  // The first column of the first row; 0, blank or empty for NULL and for no row.
  template <class T>
  T value(std::string_view statement, const auto&... values) {
    const std::optional<Row> found = row(statement, values...);
    return found ? found->front().template as<T>() : T{};
  }
  // Runs a stored procedure and answers its rows, if it has any.
  Rows call(std::string_view procedure, const Values& arguments);

  // By primary key: sql.find<Clientes>(id).
  template <Record R>
  std::optional<R> find(const auto&... key) {
    return find_by_key<R>({Value(key)...});
  }
  template <Record R>
  std::optional<R> find_by_key(const Values& key) {
    R record;
    if (!read_by_key(*R::table.primary_key, key, Lock::no, &record)) return std::nullopt;
    return record;
  }
  // The same, with a cleared record when there is no such row.
  template <Record R>
  R find_or_blank(const auto&... key) {
    return find<R>(key...).value_or(R{});
  }
  // The same, for a row that is read in order to be changed: it stays locked until the open transaction ends.
  template <Record R>
  std::optional<R> lock(const auto&... key) {
    R record;
    if (!read_by_key(*R::table.primary_key, {Value(key)...}, Lock::yes, &record)) return std::nullopt;
    return record;
  }
  // The rows that meet a condition, in the order of a key; of the primary key when none is given.
  template <Record R>
  std::vector<R> select(const Condition& where = {}, const Index& order = *R::table.primary_key) {
    std::vector<R> records;
    read_where(order, where, 0, [&]() -> void* { return &records.emplace_back(); });
    return records;
  }
  // The same, each row locked as `lock` locks one, in one statement however many there are, in the order of the
  // primary key.
  template <Record R>
  std::vector<R> lock_where(const Condition& where) {
    std::vector<R> records;
    for (const Values& key : lock_rows(R::table, where, [&]() -> void* { return &records.emplace_back(); })) {
      R record;
      if (read_by_key(*R::table.primary_key, key, Lock::yes, &record)) records.push_back(std::move(record));
    }
    return records;
  }
  template <Record R>
  std::optional<R> first(const Condition& where, const Index& order = *R::table.primary_key) {
    std::optional<R> record;
    read_where(order, where, 1, [&]() -> void* { return &record.emplace(); });
    return record;
  }
  // Whether records read by find, lock, select and first carry the versions of their rows, for the tables whose
  // records have one: Firebird keeps them, SQL Server none.
  bool keeps_versions() const { return dialect_.engine() == Engine::firebird; }
  // The primary key and the version of each row that meets a condition, in no order, for a table whose records carry
  // a version, where the engine keeps them.
  template <Record R>
  Rows versions(const Condition& where) {
    return versions_where(R::table, where);
  }
  template <Record R>
  bool exists(const Condition& where) {
    return any_row(R::table, where);
  }

  // A struct derived from a record is written as that record: sql.insert<CbtesItems>(line).
  template <Record R>
  void insert(const R& record, const NullWhenEmpty& nulls = {}) {
    insert_record(R::table, &record, nulls);
  }
  // Writes every column of the row with the record's primary key; throws when that row is gone.
  template <Record R>
  void update(const R& record, const NullWhenEmpty& nulls = {}) {
    update_record(R::table, &record, nulls);
  }
  template <Record R>
  void remove(const R& record) {
    remove_record(R::table, &record);
  }
  template <Record R>
  int remove_where(const Condition& where) {
    return remove_rows(R::table, where);
  }

 private:
  friend class Transaction;
  enum class Lock { no, yes };

  // Does something with the connection, which it opens when needed and forgets when lost.
  void use_connection(const std::function<void(Connection&)>& action);
  void begin_level();
  void begin_transaction();
  void commit_level();
  void roll_back_level() noexcept;

  bool read_by_key(const Index& key, const Values& values, Lock lock, void* record);
  void read_where(const Index& order, const Condition& where, int limit, const std::function<void*()>& next_record);
  // Fills the locked rows, or, where the lock may have missed some, nothing, and answers the keys of the rows to
  // lock one at a time.
  std::vector<Values> lock_rows(const Table& table, const Condition& where, const std::function<void*()>& next_record);
  Rows versions_where(const Table& table, const Condition& where);
  bool any_row(const Table& table, const Condition& where);
  void insert_record(const Table& table, const void* record, const NullWhenEmpty& nulls);
  void update_record(const Table& table, const void* record, const NullWhenEmpty& nulls);
  void remove_record(const Table& table, const void* record);
  int remove_rows(const Table& table, const Condition& where);

  Connector connector_;
  Dialect dialect_;
  std::unique_ptr<Connection> connection_;
  // It has been connected once: the database that it cannot reach again is lost to it.
  bool had_connection_ = false;
  TransactionOptions options_;
  int depth_ = 0;
};

// A transaction is a scope: leaving it without commit() rolls back. Inside another it is a savepoint, so a routine
// that must be all or nothing opens one whether or not its caller has.
class Transaction {
 public:
  explicit Transaction(Sql& sql);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // The transaction has ended afterwards, also when this throws.
  void commit();

 private:
  Sql& sql_;
  int depth_;
  bool open_ = true;
};

}  // namespace zelvor::db
