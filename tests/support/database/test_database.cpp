/*
 * Gives a test its own copy of a template company, a plain connection for the test and monitored
 * ones for the code under test. Both kinds ask for the address when they connect, so move_to()
 * redirects later connections. Saving and restoring work on the copied file itself, after closing
 * the test's connection. The read counts come from Firebird's monitoring tables, over a further
 * connection that is monitored too.
 */
#include "support/database/test_database.h"

#include <cstdlib>
#include <filesystem>

#include "runtime/concat.h"
#include "runtime/os.h"

namespace zelvor::testing {
namespace {

namespace fs = std::filesystem;

fs::path template_of(Contents contents) {
  constexpr const char* files[] = {"empty.fdb", "base.fdb", "demonstration.fdb"};
  // The value of the enumerator is the index, so the list must keep the order of Contents.
  return fs::path(TEMPLATES) / files[static_cast<int>(contents)];
}

std::string as_text(const Value& value) {
  if (value.is_null()) return "NULL";
  if (value.kind() != ValueKind::decimal) return value.text();
  return value.decimal().to_string(value.decimal().places());
}

}  // namespace

TestDatabase::Copy::Copy(Contents contents) : folder(fs::temp_directory_path() / "zelvor-test-XXXXXX") {
  // mkdtemp writes the real name over the X's in place, so `folder` is valid for the lines below.
  if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("cannot create " + folder);
  file = folder + "/company.fdb";
  fs::copy_file(template_of(contents), file);
}

TestDatabase::Copy::~Copy() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(folder, ignored);
}

TestDatabase::TestDatabase(Contents contents)
    : copy_(contents), sql([this] { return db::firebird::connect(address()); }, db::Dialect(db::Engine::firebird)) {}

db::Connector TestDatabase::connector() const {
  // Captures this: the connector must not be used after the test database is gone.
  return [this] { return watch(db::firebird::connect(address())); };
}

void TestDatabase::move_to(db::firebird::Address address) {
  sql.disconnect();
  // Only the address changes. path(), and with it image() and restore(), still means the local
  // copy.
  address_ = std::move(address);
}

std::string TestDatabase::image() {
  sql.disconnect();
  return os::read_file(path());
}

void TestDatabase::restore(const std::string& image) {
  sql.disconnect();
  os::write_file(path(), image);
}

void TestDatabase::set_parameter(std::string_view id, const Value& value) {
  const auto kind = sql.value<std::string>("select tipo from xparametros where upper(idparametro) = ?", upper(id));
  if (kind.empty()) throw std::invalid_argument(concat("there is no parameter ", id));
  // The parameter's type completes the column's name, which SQL cannot take as a bound value; the
  // value itself is bound.
  sql.execute(concat("update xparametros set valor_", kind, " = ? where upper(idparametro) = ?"), value, upper(id));
}

Rows TestDatabase::as_texts(const db::Rows& rows) {
  Rows texts;
  for (const db::Row& row : rows) {
    texts.emplace_back();
    for (const Value& value : row) texts.back().push_back(as_text(value));
  }
  return texts;
}

namespace {

// `attachments` is an SQL condition on a with one question mark, which `value` fills. The
// transaction is new because Firebird keeps one snapshot of these tables for a whole transaction.
// Without matching rows the sum is null, which coalesce turns into 0.
std::int64_t rows_read_where(db::Connector connector, std::string_view attachments, const Value& value) {
  db::Sql monitor(std::move(connector), db::Dialect(db::Engine::firebird));
  db::Transaction fresh(monitor);
  return monitor.value<std::int64_t>(
      concat("select coalesce(sum(r.mon$record_seq_reads + r.mon$record_idx_reads), 0) from mon$attachments a"
             " join mon$table_stats t on t.mon$stat_id = a.mon$stat_id"
             " join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id"
             " where not t.mon$table_name starting 'RDB$' and ",
             attachments),
      value);
}

std::int64_t page_fetches_where(db::Connector connector, std::string_view attachments, const Value& value) {
  db::Sql monitor(std::move(connector), db::Dialect(db::Engine::firebird));
  db::Transaction fresh(monitor);
  return monitor.value<std::int64_t>(concat("select coalesce(sum(i.mon$page_fetches), 0) from mon$attachments a"
                                            " join mon$io_stats i on i.mon$stat_id = a.mon$stat_id where ",
                                            attachments),
                                     value);
}

}  // namespace

std::int64_t TestDatabase::rows_read_by(db::Sql& program) {
  // The id has to be asked on the program's own connection. That read is of a system table, which
  // the count leaves out.
  return rows_read_where(connector(), "a.mon$attachment_id = ?",
                         program.value<int>("select current_connection from rdb$database"));
}

std::int64_t TestDatabase::rows_read_by_all() {
  // Leaves out two connections: the one that runs the count, and the test's own, whose id is
  // bound.
  return rows_read_where(connector(), "a.mon$attachment_id not in (current_connection, ?)",
                         sql.value<int>("select current_connection from rdb$database"));
}

std::int64_t TestDatabase::page_fetches_by_all() {
  // Unlike the count of rows, this one has no filter by table, so pages of system tables are
  // included.
  return page_fetches_where(connector(), "a.mon$attachment_id not in (current_connection, ?)",
                            sql.value<int>("select current_connection from rdb$database"));
}

}  // namespace zelvor::testing
