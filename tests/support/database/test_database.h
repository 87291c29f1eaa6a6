#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/firebird/firebird.h"
#include "db/sql.h"
#include "suite/setup/company.h"
#include "support/database/statement_monitor.h"

namespace zelvor::testing {

using suite::Contents;
using Rows = std::vector<std::vector<std::string>>;

// A company of one test's own, removed when the test ends. database/demo/base/10_company.sql says what it holds.
// The demonstration company is dated up to the day on which the tests were built.
class TestDatabase : public StatementMonitor {
  // A private folder with the copy of the template. It outlives `sql`.
  struct Copy {
    explicit Copy(Contents contents);
    ~Copy();

    std::string folder;
    std::string file;
  } copy_;
  db::firebird::Address address_{.database = copy_.file};

 public:
  explicit TestDatabase(Contents contents = Contents::base);

  const std::string& path() const { return copy_.file; }
  db::firebird::Address address() const { return address_; }
  // From now on the company is that one, as on a server.
  void move_to(db::firebird::Address address);
  // The whole file, and the way back to it. The code under test must have no connection open.
  std::string image();
  void restore(const std::string& image);
  // For the code under test: its connections are monitored.
  db::Connector connector() const;

  // Decimals with the places of their column, dates as yyyy-mm-dd, NULL as "NULL".
  Rows rows(std::string_view statement, const auto&... values) { return as_texts(sql.rows(statement, values...)); }
  int execute(std::string_view statement, const auto&... values) { return sql.execute(statement, values...); }
  // The rows of the company's tables that the connection of `program` has read so far, by the engine's counts, read
  // in a transaction of its own, which sees them anew.
  std::int64_t rows_read_by(db::Sql& program);
  // The same, of every connection but the test's own: the windows' too.
  std::int64_t rows_read_by_all();
  // The pages that every connection but the test's own has fetched so far, of tables and indexes alike.
  std::int64_t page_fetches_by_all();
  // Throws when there is no such parameter.
  void set_parameter(std::string_view id, const Value& value);

  // The test's own connection, which is neither counted nor made to fail.
  db::Sql sql;

 private:
  static Rows as_texts(const db::Rows& rows);
};

}  // namespace zelvor::testing
