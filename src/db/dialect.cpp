/*
 * Turns an engine choice into SQL text: each method formats a statement or fragment for the engine
 * held in `engine_`, and nothing is run here. Routine names pass through `routine_name` before
 * they enter the text, while tables, columns, conditions and expressions go in exactly as given.
 * Values stay as '?' marks, so a caller binds them in the order in which the marks appear in the
 * result.
 */
#include "db/dialect.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "db/statement_text.h"
#include "runtime/errors.h"
#include "runtime/text.h"

namespace zelvor::db {
namespace {

// Ends with its dot, so it can be cut from a name or put before one as it stands.
constexpr std::string_view default_schema = "dbo.";

bool begins_with(std::string_view text, std::string_view start) {
  return equal_ignoring_case(text.substr(0, start.size()), start);
}

// The name without SQL Server's schema, which stored settings may carry.
std::string routine_name(std::string_view given) {
  // The schema goes before the check, and only after trimming: " DBO.Foo " becomes "Foo". Callers
  // for SQL Server add the schema again, so a name left with it would carry it twice. The test for
  // empty must come before `front()`.
  std::string name = trim(given);
  if (begins_with(name, default_schema)) name.erase(0, default_schema.size());
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())) ||
      !std::ranges::all_of(name, is_name_character)) {
    throw Error(fmt::format("\"{}\" no es un nombre válido para una rutina de la base de datos.", given));
  }
  return name;
}

// Without arguments Firebird gets the bare procedure name, with no parentheses; `function_call`
// keeps them even when empty.
std::string firebird_call(std::string_view name, int arguments) {
  return arguments == 0 ? routine_name(name) : fmt::format("{}({})", routine_name(name), placeholders(arguments));
}

}  // namespace

Dialect Dialect::named(std::string_view engine) {
  return Dialect(equal_ignoring_case(trim(engine), "FIREBIRD") ? Engine::firebird : Engine::sql_server);
}

std::string Dialect::first(int rows, std::string_view select) const {
  // The two engines place the row limit on opposite sides of "distinct". For 5 rows of "select
  // distinct a from t", Firebird gets "select first 5 distinct a from t" and SQL Server "select
  // distinct top 5 a from t".
  constexpr std::string_view keyword = "select";
  constexpr std::string_view distinct = "distinct ";
  const std::string statement = trim(select);
  if (!begins_with(statement, keyword)) throw std::logic_error("Not a select: " + statement);

  const std::string rest = trim(statement.substr(keyword.size()));
  if (engine_ == Engine::firebird) return fmt::format("select first {} {}", rows, rest);
  if (begins_with(rest, distinct)) return fmt::format("select distinct top {} {}", rows, rest.substr(distinct.size()));
  return fmt::format("select top {} {}", rows, rest);
}

// The condition always follows "where", so it must not be empty, and the order is appended
// directly, so it must bring its own leading blank. Firebird's lock clause closes the statement,
// whereas SQL Server's hints belong right after the table.
std::string Dialect::select_locked(std::string_view columns, std::string_view table, std::string_view condition,
                                   std::string_view order) const {
  if (engine_ == Engine::firebird)
    return fmt::format("select {} from {} where {}{} with lock", columns, table, condition, order);
  return fmt::format("select {} from {} with (updlock, rowlock) where {}{}", columns, table, condition, order);
}

// In Firebird the inner block catches the listed errors and sets `taken`, and `suspend` stands
// outside it so that a row comes back either way. Errors that are not listed still fail the
// statement on both engines.
std::string Dialect::claim_key(std::string_view table, std::string_view column) const {
  if (engine_ == Engine::firebird) {
    return fmt::format(
        "execute block (k integer = ?) returns (taken integer) as begin taken = 0; "
        "begin insert into {} ({}) values (:k); "
        "when gdscode unique_key_violation, gdscode no_dup, gdscode lock_conflict, gdscode deadlock, "
        "gdscode update_conflict, gdscode lock_timeout do taken = 1; "
        "end suspend; end",
        table, column);
  }
  return fmt::format(
      "begin try insert into {} ({}) values (?); select 0 as taken; end try "
      "begin catch if error_number() not in (2627, 2601, 1222, 1205) throw; select 1 as taken; end catch",
      table, column);
}

// Works like `claim_key`, but reads, so the duplicate-key errors are not among those caught.
// Without an error the answer is the count itself: two stored keys in the range give 2.
std::string Dialect::key_range_is_held(std::string_view table, std::string_view column) const {
  if (engine_ == Engine::firebird) {
    return fmt::format(
        "execute block (k integer = ?, l integer = ?) returns (held integer) as begin held = 0; "
        "begin select count(*) from {} where {} between :k and :l into held; "
        "when gdscode lock_conflict, gdscode deadlock, gdscode update_conflict, gdscode lock_timeout do held = 1; "
        "end suspend; end",
        table, column);
  }
  return fmt::format(
      "begin try select count(*) as held from {} where {} between ? and ?; end try "
      "begin catch if error_number() not in (1222, 1205) throw; select 1 as held; end catch",
      table, column);
}

// SQL Server's "exec" already returns the rows that a procedure selects, so one form serves both
// uses there; Firebird reads such a procedure as if it were a table.
std::string Dialect::select_procedure(std::string_view name, int arguments) const {
  if (engine_ == Engine::firebird) return "select * from " + firebird_call(name, arguments);
  return execute_procedure(name, arguments);
}

std::string Dialect::execute_procedure(std::string_view name, int arguments) const {
  if (engine_ == Engine::firebird) return "execute procedure " + firebird_call(name, arguments);
  // With no arguments the format ends in a blank after the name, hence the `clip`.
  return clip(fmt::format("exec {}{} {}", default_schema, routine_name(name), placeholders(arguments)));
}

std::string Dialect::select_function(std::string_view name, int arguments) const {
  return select_expression(function_call(name, arguments));
}

std::string Dialect::function_call(std::string_view name, int arguments) const {
  // SQL Server calls a scalar function only with its schema before the name.
  const std::string_view schema = engine_ == Engine::firebird ? "" : default_schema;
  return fmt::format("{}{}({})", schema, routine_name(name), placeholders(arguments));
}

// Firebird's select needs a "from", and rdb$database holds exactly one row.
std::string Dialect::select_expression(std::string_view expressions) const {
  return fmt::format("select {}{}", expressions, engine_ == Engine::firebird ? " from rdb$database" : "");
}

// When both pieces are '?', the months must be bound first.
std::string Dialect::add_months(std::string_view date, std::string_view months) const {
  if (engine_ == Engine::firebird) return fmt::format("dateadd(month, {}, {})", months, date);
  return fmt::format("dateadd(mm, {}, {})", months, date);
}

// Counts the month boundaries crossed, not full months: from 31 January to 1 February is 1.
std::string Dialect::months_between(std::string_view from, std::string_view to) const {
  return fmt::format("datediff({}, {}, {})", engine_ == Engine::firebird ? "month" : "mm", from, to);
}

std::string Dialect::now() const { return engine_ == Engine::firebird ? "current_timestamp" : "getdate()"; }

std::string Dialect::set_savepoint(std::string_view name) const {
  return fmt::format("{} {}", engine_ == Engine::firebird ? "savepoint" : "save transaction", name);
}

std::string Dialect::rollback_to_savepoint(std::string_view name) const {
  return fmt::format("rollback {} {}", engine_ == Engine::firebird ? "to savepoint" : "transaction", name);
}

std::string Dialect::release_savepoint(std::string_view name) const {
  return engine_ == Engine::firebird ? fmt::format("release savepoint {}", name) : "";
}

}  // namespace zelvor::db
