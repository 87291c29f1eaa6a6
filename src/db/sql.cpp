#include "db/sql.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>

#include "db/record.h"
#include "db/statement_text.h"

namespace zelvor::db {
namespace {

// How many times a lock is run while a plain read finds the row that it misses.
constexpr int lock_attempts = 10;

std::string savepoint_name(int level) { return fmt::format("nivel_{}", level); }

Value stored_value(const Column& column, const void* record, const NullWhenEmpty& nulls) {
  Value value = column_value(column, record);
  if (column.type == &smallint_type && !std::in_range<std::int16_t>(value.as<int>())) {
    throw ArithmeticError(fmt::format("El valor {} es demasiado grande para {}, que admite hasta {}.", value.text(),
                                      column.name, INT16_MAX));
  }
  const bool listed = std::ranges::any_of(nulls, [&](const Field& field) { return &field.column() == &column; });
  return listed && column.nullable && value.empty() ? Value() : value;
}

std::string order_clause(const Index& order) {
  std::vector<std::string> names;
  for (const int position : order.columns) names.emplace_back(order.table->columns[position].name);
  return " order by " + join(names, ", ");
}

}  // namespace

Sql::Sql(Connector connector, Dialect dialect) : connector_(std::move(connector)), dialect_(dialect) {}

Sql::~Sql() = default;

void Sql::set_options(const TransactionOptions& options) {
  options_ = options;
  if (connection_) connection_->set_options(options);
}

void Sql::use_connection(const std::function<void(Connection&)>& action) {
  if (!connection_) {
    // On a new connection the rest of a lost transaction would be stored without its beginning.
    if (in_transaction()) {
      throw DatabaseError(
          DatabaseError::Kind::connection_lost,
          "Se perdió la conexión con la base de datos y la operación no se guardó. Vuelva a intentarla.");
    }
    try {
      connection_ = connector_();
    } catch (const DatabaseError& error) {
      // Whatever the engine says of why (a server that is starting, or ending its connections), a workstation that had
      // the database and cannot reach it again has lost its connection, and is told so wherever it was.
      if (!had_connection_ || error.kind() != DatabaseError::Kind::other) throw;
      throw DatabaseError(DatabaseError::Kind::connection_lost, error.what());
    }
    had_connection_ = true;
    connection_->set_options(options_);
  }
  try {
    action(*connection_);
  } catch (const DatabaseError& error) {
    if (error.kind() == DatabaseError::Kind::connection_lost) connection_.reset();
    throw;
  }
}

Result Sql::run(std::string_view statement, const Values& values) {
  Result result;
  use_connection([&](Connection& connection) { result = connection.execute(statement, values); });
  return result;
}

Rows Sql::call(std::string_view procedure, const Values& arguments) {
  const int count = static_cast<int>(arguments.size());
  const std::string execute = dialect_.execute_procedure(procedure, count);
  if (dialect_.engine() != Engine::firebird) return run(execute, arguments).rows;

  // Firebird stops a selectable procedure at its first row unless it is selected from.
  constexpr int selectable = 1;
  const int type = value<int>("select rdb$procedure_type from rdb$procedures where rdb$procedure_name = ?",
                              upper(split(trim(procedure), '.').back()));
  return run(type == selectable ? dialect_.select_procedure(procedure, count) : execute, arguments).rows;
}

bool Sql::read_by_key(const Index& key, const Values& values, Lock lock, void* record) {
  const Table& table = *key.table;
  if (lock == Lock::yes && !in_transaction()) {
    throw std::logic_error(fmt::format("A row of {} is locked outside a transaction", table.name));
  }
  const RecordStatements& statements = statements_of(table);
  const bool versioned = keeps_versions();
  const std::string_view columns = versioned ? statements.versioned_columns : statements.columns;
  const std::string& plain = versioned ? statements.versioned_select_by_key : statements.select_by_key;
  Result found;
  if (lock == Lock::no) {
    found = run(plain, values);
  } else {
    // Firebird now and then answers a lock of a row that other writers are changing as if there were no such row. So
    // "none" is believed only when a plain read, which waits for no writer, agrees; a row that the lock keeps missing
    // is reported as held by another.
    const std::string locked = dialect_.select_locked(columns, table.name, statements.key_condition);
    for (int attempt = 1; (found = run(locked, values)).rows.empty(); ++attempt) {
      if (run(plain, values).rows.empty()) return false;
      if (attempt == lock_attempts)
        throw DatabaseError(DatabaseError::Kind::lock_timeout, std::string(held_row_advice));
    }
  }
  if (found.rows.empty()) return false;
  fill_record(table, found.rows.front(), record);
  return true;
}

void Sql::read_where(const Index& order, const Condition& where, int limit, const std::function<void*()>& next_record) {
  const RecordStatements& statements = statements_of(*order.table);
  std::string statement =
      (keeps_versions() ? statements.versioned_select : statements.select) + where_clause(where) + order_clause(order);
  if (limit > 0) statement = dialect_.first(limit, statement);
  for (const Row& row : run(statement, where.values).rows) fill_record(*order.table, row, next_record());
}

std::vector<Values> Sql::lock_rows(const Table& table, const Condition& where,
                                   const std::function<void*()>& next_record) {
  if (!in_transaction()) throw std::logic_error(fmt::format("Rows of {} are locked outside a transaction", table.name));
  const RecordStatements& statements = statements_of(table);
  const Index& key = *table.primary_key;
  const std::string_view columns = keeps_versions() ? statements.versioned_columns : statements.columns;
  const Result locked =
      run(dialect_.select_locked(columns, table.name, where.empty() ? "1 = 1" : where.sql, order_clause(key)),
          where.values);
  // As with a row by its key, a lock may answer as if rows that other writers are changing were not there: the rows
  // that a plain read finds are all among the locked ones, or each is locked by its key, which tells a row gone from
  // a held one.
  std::vector<std::string> names;
  for (const int position : key.columns) names.emplace_back(table.columns[position].name);
  const Rows there =
      run(fmt::format("select {} from {}{}{}", join(names, ", "), table.name, where_clause(where), order_clause(key)),
          where.values)
          .rows;
  const auto key_of = [&](const Row& row) {
    Row values;
    for (const int position : key.columns) values.push_back(row.at(static_cast<std::size_t>(position)));
    return values;
  };
  const auto before = [](const Row& a, const Row& b) {
    return std::ranges::lexicographical_compare(a, b, [](const Value& x, const Value& y) { return x.compare(y) < 0; });
  };
  std::set<Row, decltype(before)> locked_keys(before);
  for (const Row& row : locked.rows) locked_keys.insert(key_of(row));
  const bool all_locked = std::ranges::all_of(there, [&](const Row& found) { return locked_keys.contains(found); });
  if (!all_locked) return there;
  for (const Row& row : locked.rows) fill_record(table, row, next_record());
  return {};
}

Rows Sql::versions_where(const Table& table, const Condition& where) {
  if (table.version_offset == Table::unversioned || !keeps_versions()) {
    throw std::logic_error(fmt::format("The rows of {} have no versions to read", table.name));
  }
  std::vector<std::string> names;
  for (const int position : table.primary_key->columns) names.emplace_back(table.columns[position].name);
  names.emplace_back(record_version_column);
  return run(fmt::format("select {} from {}{}", join(names, ", "), table.name, where_clause(where)), where.values).rows;
}

bool Sql::any_row(const Table& table, const Condition& where) {
  const std::string statement = fmt::format("select 1 from {}{}", table.name, where_clause(where));
  return !run(dialect_.first(1, statement), where.values).rows.empty();
}

void Sql::insert_record(const Table& table, const void* record, const NullWhenEmpty& nulls) {
  Values values;
  values.reserve(table.columns.size());
  for (const Column& column : table.columns) values.push_back(stored_value(column, record, nulls));
  run(statements_of(table).insert, values);
}

void Sql::update_record(const Table& table, const void* record, const NullWhenEmpty& nulls) {
  const RecordStatements& statements = statements_of(table);
  Values values;
  values.reserve(table.columns.size());
  for (const int position : statements.updated_columns) {
    values.push_back(stored_value(table.columns[position], record, nulls));
  }
  for (Value& value : key_values(*table.primary_key, record)) values.push_back(std::move(value));
  if (run(statements.update, values).affected == 0) {
    throw DatabaseError(DatabaseError::Kind::other,
                        fmt::format("El registro de {} que se quiere modificar ya no existe. Es posible que otro "
                                    "usuario lo haya eliminado.",
                                    table.name));
  }
}

void Sql::remove_record(const Table& table, const void* record) {
  run(statements_of(table).remove, key_values(*table.primary_key, record));
}

int Sql::remove_rows(const Table& table, const Condition& where) {
  return static_cast<int>(run(fmt::format("delete from {}{}", table.name, where_clause(where)), where.values).affected);
}

void Sql::begin_level() {
  if (in_transaction()) {
    execute(dialect_.set_savepoint(savepoint_name(depth_ + 1)));
  } else {
    begin_transaction();
  }
  ++depth_;
}

// A connection held between transactions may have been lost meanwhile, as all are when the server restarts, and the
// begin is the first to hear of it. Nothing is lost with it, since a begin writes nothing: the transaction begins on a
// new connection. One that was just made and fails is not made again.
void Sql::begin_transaction() {
  const bool held = connection_ != nullptr;
  const auto begin = [](Connection& connection) { connection.begin(); };
  try {
    use_connection(begin);
  } catch (const DatabaseError& error) {
    if (!held || error.kind() != DatabaseError::Kind::connection_lost) throw;
    use_connection(begin);
  }
}

void Sql::commit_level() {
  if (depth_ == 1) {
    use_connection([](Connection& connection) { connection.commit(); });
  } else if (const std::string release = dialect_.release_savepoint(savepoint_name(depth_)); !release.empty()) {
    execute(release);
  }
  --depth_;
}

void Sql::roll_back_level() noexcept {
  if (connection_ && depth_ == 1) {
    connection_->rollback();
  } else if (connection_) {
    try {
      execute(dialect_.rollback_to_savepoint(savepoint_name(depth_)));
    } catch (const std::exception&) {
      // What could not be undone must not be committed: closing the connection undoes the whole transaction.
      connection_.reset();
    }
  }
  --depth_;
}

Transaction::Transaction(Sql& sql) : sql_(sql), depth_(sql.depth_ + 1) { sql_.begin_level(); }

Transaction::~Transaction() {
  if (open_) sql_.roll_back_level();
}

void Transaction::commit() {
  if (!open_ || sql_.depth_ != depth_) throw std::logic_error("Only the innermost open transaction can commit");
  open_ = false;
  try {
    sql_.commit_level();
  } catch (...) {
    sql_.roll_back_level();
    throw;
  }
}

}  // namespace zelvor::db
