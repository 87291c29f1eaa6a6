/*
 * Wraps database connections so that what the engine reads, fetches and writes for them adds up in
 * one registry shared by the process. A wrapped connection enters the registry when it is made,
 * passes its statements on to the connection inside it, and leaves its last counts behind when it
 * is destroyed. The cost of a piece of work is the difference between the registry's totals before
 * and after it. EngineWatch works apart from the registry: it asks the engine's monitoring tables,
 * over a plain connection, what the other connections have done.
 */
#include "engine_counts.h"

#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "db/firebird/firebird.h"

namespace zelvor::bench {
namespace {

class CountingConnection;

// A total is the closed part plus what the open connections answer when asked, so the two must
// change together under the mutex. The pointers own nothing: a connection takes its own out before
// it goes.
struct Counted {
  std::mutex mutex;
  std::set<CountingConnection*> open;
  std::int64_t closed = 0;
  std::int64_t closed_fetches = 0;
  std::int64_t closed_writes = 0;
  // By their first three words, "update cbtes set".
  std::map<std::string, std::int64_t, std::less<>> statements;
};

// Cuts at the third space: in "update cbtes set total = ?" the spaces found are at 6, 12 and 16,
// which leaves "update cbtes set". A statement of fewer words ends the loop at npos and is
// returned whole. The result is a view into the statement, so it must not outlive it.
std::string_view first_words(std::string_view statement) {
  std::size_t end = 0;
  for (int words = 0; words < 3 && end != std::string_view::npos; ++words) {
    end = statement.find(' ', end == 0 ? 0 : end + 1);
  }
  return statement.substr(0, end);
}

// Made on the first call, which the language keeps to one thread, so connections opened side by
// side share one registry.
Counted& counted() {
  static Counted all;
  return all;
}

class CountingConnection : public db::Connection {
 public:
  explicit CountingConnection(std::unique_ptr<db::Connection> inner) : inner_(std::move(inner)) {
    const std::scoped_lock lock(counted().mutex);
    counted().open.insert(this);
  }
  // The body runs before inner_ is destroyed, so the engine's counters can still be read. One lock
  // covers adding the counts and leaving the open set; otherwise a total taken in between would
  // count this connection twice.
  ~CountingConnection() override {
    const std::scoped_lock lock(counted().mutex);
    // A connection that was lost has nothing more to tell.
    try {
      counted().closed += read();
      counted().closed_fetches += fetches();
      counted().closed_writes += writes();
    } catch (const db::DatabaseError&) {
    }
    // Outside the try, so that a lost connection leaves the set too and no total follows a
    // dangling pointer.
    counted().open.erase(this);
  }

  // BENCH_TRACE=statements tells every statement, and each start and end of a transaction, with its connection, the
  // pages it wrote and its time.
  auto told(std::string_view what, const auto& work) {
    // The page counter is read before the clock starts and again after it stops, which keeps those
    // reads out of the time told.
    const std::int64_t writes_before = writes();
    const auto start = std::chrono::steady_clock::now();
    auto result = work();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    fmt::print(stderr, "STATEMENT {} {:.3f} ms, {} written: {}\n", static_cast<const void*>(this), took.count(),
               writes() - writes_before, what.substr(0, 300));
    return result;
  }
  void told_if_asked(std::string_view what, const auto& work) {
    const char* trace = std::getenv("BENCH_TRACE");
    if (!trace || std::string_view(trace) != "statements") return work();
    // told keeps the result of the work in a variable, which a void call cannot fill, hence the 0.
    told(what, [&] {
      work();
      return 0;
    });
  }

  std::int64_t read() { return db::firebird::rows_read(*inner_); }
  std::int64_t fetches() { return db::firebird::page_fetches(*inner_); }
  std::int64_t writes() { return db::firebird::page_writes(*inner_); }

  db::Result execute(std::string_view statement, std::span<const Value> values) override {
    {
      // Held for the count alone: kept during the statement, it would make the other connections
      // wait for this one. As the count comes first, a statement that fails is counted too.
      const std::scoped_lock lock(counted().mutex);
      ++counted().statements[std::string(first_words(statement))];
    }
    // With BENCH_TRACE set, each statement that reads rows, or fetches more pages than finding a row by its key does,
    // is told with how many. BENCH_TRACE=full tells the whole statement.
    const char* trace = std::getenv("BENCH_TRACE");
    if (!trace) return inner_->execute(statement, values);
    if (std::string_view(trace) == "statements")
      return told(statement, [&] { return inner_->execute(statement, values); });
    constexpr std::int64_t few_fetches = 20;
    const std::int64_t before = read();
    const std::int64_t fetches_before = fetches();
    db::Result result = inner_->execute(statement, values);
    const std::int64_t rows = read() - before;
    // With no rows read, 20 fetches stay silent and 21 are told; a single row read is told
    // whatever its fetches.
    if (const std::int64_t fetched = fetches() - fetches_before; rows > 0 || fetched > few_fetches) {
      fmt::print(stderr, "TRACE {} rows, {} page fetches: {}\n", rows, fetched,
                 std::string_view(trace) == "full" ? statement : statement.substr(0, 600));
    }
    return result;
  }
  void begin() override {
    told_if_asked("begin", [&] { inner_->begin(); });
  }
  void commit() override {
    told_if_asked("commit", [&] { inner_->commit(); });
  }
  void rollback() noexcept override {
    told_if_asked("rollback", [&] { inner_->rollback(); });
  }
  void set_options(const db::TransactionOptions& options) override { inner_->set_options(options); }
  void ping() override { inner_->ping(); }

 private:
  std::unique_ptr<db::Connection> inner_;
};

}  // namespace

db::Connector counting(db::Connector connector) {
  return [connector = std::move(connector)]() -> std::unique_ptr<db::Connection> {
    // The inner connection is opened first, so a connector that throws leaves nothing in the
    // registry.
    return std::make_unique<CountingConnection>(connector());
  };
}

// Read between steps, while the workstation's threads are idle and so use none of them.
std::int64_t rows_read_so_far() {
  // Held for the whole sum, so that no connection moves from open to closed halfway. With 500 rows
  // from closed connections and 20 and 30 from two open ones, the total is 550.
  const std::scoped_lock lock(counted().mutex);
  std::int64_t rows = counted().closed;
  for (CountingConnection* connection : counted().open) rows += connection->read();
  return rows;
}

std::int64_t page_fetches_so_far() {
  const std::scoped_lock lock(counted().mutex);
  std::int64_t fetches = counted().closed_fetches;
  for (CountingConnection* connection : counted().open) fetches += connection->fetches();
  return fetches;
}

std::int64_t page_writes_so_far() {
  const std::scoped_lock lock(counted().mutex);
  std::int64_t writes = counted().closed_writes;
  for (CountingConnection* connection : counted().open) writes += connection->writes();
  return writes;
}

// The counts are of the whole process: what other counting connections do meanwhile is included,
// as are connections that the work opens and closes itself. A total of 1,200 rows before and 1,320
// after gives 120.
Counts counted(const std::string& what, const std::function<void()>& work) {
  const double processor_before = processor_milliseconds();
  const std::int64_t before = rows_read_so_far();
  const std::int64_t fetches_before = page_fetches_so_far();
  const std::int64_t writes_before = page_writes_so_far();
  const double time = milliseconds(work);
  const Counts counts{.rows = static_cast<double>(rows_read_so_far() - before),
                      .fetches = static_cast<double>(page_fetches_so_far() - fetches_before),
                      .writes = static_cast<double>(page_writes_so_far() - writes_before),
                      .milliseconds = time};
  progress(
      fmt::format("{}: {:.0f} rows read, {:.0f} page fetches, {:.0f} pages written, {:.1f} ms ({:.1f} ms of the "
                  "processor)",
                  what, counts.rows, counts.fetches, counts.writes, time, processor_milliseconds() - processor_before));
  return counts;
}

// Runs the work itself, so asking for the rows and then for the pages of the same work does it
// twice.
Measure rows_read(const std::string& what, const std::function<void()>& work) {
  return {what, counted(what, work).rows, "rows read"};
}

Measure pages_fetched(const std::string& what, const std::function<void()>& work) {
  return {what, counted(what, work).fetches, "page fetches"};
}

}  // namespace zelvor::bench

namespace zelvor::bench {

std::int64_t statements_so_far(std::string_view first_words) {
  const std::scoped_lock lock(counted().mutex);
  // Matches the whole key, letter case included: "update cbtes" does not find "update cbtes set"
  // and gives 0, as does a statement not yet run.
  const auto found = counted().statements.find(first_words);
  return found == counted().statements.end() ? 0 : found->second;
}

}  // namespace zelvor::bench

namespace zelvor::bench {

EngineWatch::EngineWatch(const std::string& file)
    : sql_([file] { return db::firebird::connect({.database = file}); }, db::Dialect(db::Engine::firebird)) {}

// A transaction reads the monitoring tables once, on its first look at them.
EngineTotals EngineWatch::totals() {
  // A new transaction for each call, since a second look within the same one would repeat the
  // first figures.
  db::Transaction transaction(sql_);
  // With no other connection the sums are null, which coalesce turns into 0; a sum without
  // grouping still gives its one row, so at(0) finds it.
  const db::Row row = sql_.rows(
                              "select coalesce(sum(r.mon$record_backouts), 0), coalesce(sum(r.mon$record_purges), 0),"
                              " coalesce(sum(r.mon$record_expunges), 0), coalesce(sum(r.mon$backversion_reads), 0),"
                              " coalesce(sum(r.mon$record_seq_reads + r.mon$record_idx_reads), 0),"
                              " coalesce(sum(i.mon$page_reads), 0)"
                              " from mon$attachments a join mon$record_stats r on r.mon$stat_id = a.mon$stat_id"
                              " join mon$io_stats i on i.mon$stat_id = a.mon$stat_id"
                              " where a.mon$attachment_id <> current_connection")
                          .at(0);
  transaction.commit();
  const auto number = [&](int column) { return row[column].as<std::int64_t>(); };
  // Filled by position: the query's columns must keep the order of the members of EngineTotals.
  return {number(0), number(1), number(2), number(3), number(4), number(5)};
}

Writes EngineWatch::writes() {
  db::Transaction transaction(sql_);
  Writes writes;
  for (const db::Row& row :
       sql_.rows("select trim(t.mon$table_name), sum(r.mon$record_inserts), sum(r.mon$record_updates),"
                 " sum(r.mon$record_deletes)"
                 " from mon$attachments a join mon$table_stats t on t.mon$stat_id = a.mon$stat_id"
                 " join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id"
                 " where a.mon$attachment_id <> current_connection and t.mon$table_name not starting with 'RDB$'"
                 " and t.mon$table_name not starting with 'MON$' group by 1")) {
    // Inserts, updates and deletes, in the query's order, summed over the connections. A table
    // that the query gives no row for has no entry, rather than one of zeros.
    writes[row[0].text()] = {row[1].as<std::int64_t>(), row[2].as<std::int64_t>(), row[3].as<std::int64_t>()};
  }
  transaction.commit();
  return writes;
}

std::string describe(const EngineTotals& totals) {
  return fmt::format("{} backouts, {} purges, {} expunges, {} old versions read; {} rows read, {} pages read",
                     totals.backouts, totals.purges, totals.expunges, totals.old_versions_read, totals.rows_read,
                     totals.page_reads);
}

}  // namespace zelvor::bench
