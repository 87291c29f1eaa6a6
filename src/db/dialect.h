#pragma once

#include <string>
#include <string_view>

namespace zelvor::db {

enum class Engine { firebird, sql_server };

// The few forms that the two engines write differently. Everything else is written in the SQL that both accept.
// Arguments are pieces of SQL written by the program, never values.
class Dialect {
 public:
  explicit Dialect(Engine engine) : engine_(engine) {}
  // "FIREBIRD", in any case and with any blanks around it, is Firebird; every other name is SQL Server.
  static Dialect named(std::string_view engine);

  Engine engine() const { return engine_; }

  // A statement that starts with "select", cut to its first rows.
  std::string first(int rows, std::string_view select) const;
  // Reads columns of one table and holds the rows until the transaction ends; in that order, when one is given
  // (" order by ...").
  std::string select_locked(std::string_view columns, std::string_view table, std::string_view condition,
                            std::string_view order = {}) const;
  // Inserts a row of one integer key, the '?', and answers one row of one column: 1, inserting nothing, when another
  // transaction holds that key or has stored it, and 0 otherwise. Refusing is no failure of the statement.
  std::string claim_key(std::string_view table, std::string_view column) const;
  // Answers one row of one column: 1 when a row has an integer key from the first '?' to the second, or another
  // transaction holds one of them, and 0 otherwise. It writes nothing, and is refused nothing, in a transaction of
  // Isolation::latest that does not wait.
  std::string key_range_is_held(std::string_view table, std::string_view column) const;
  // Calls with that many '?'. The name may come from a table, so one that is no plain identifier throws Error.
  std::string select_procedure(std::string_view name, int arguments) const;
  std::string execute_procedure(std::string_view name, int arguments) const;
  std::string select_function(std::string_view name, int arguments) const;
  // The call alone, for a statement that asks for several answers at once.
  std::string function_call(std::string_view name, int arguments) const;
  // A whole statement that answers one row of expressions.
  std::string select_expression(std::string_view expressions) const;
  // In its text the months come before the date.
  std::string add_months(std::string_view date, std::string_view months) const;
  std::string months_between(std::string_view from, std::string_view to) const;
  // The server's clock.
  std::string now() const;

  std::string set_savepoint(std::string_view name) const;
  std::string rollback_to_savepoint(std::string_view name) const;
  // Empty where the engine keeps its savepoints until the transaction ends.
  std::string release_savepoint(std::string_view name) const;

 private:
  Engine engine_;
};

}  // namespace zelvor::db
