#pragma once

#include <functional>
#include <string>

#include "db/sql.h"
#include "measure.h"
#include "rows.h"

namespace zelvor::bench {

// Connections that count, by the engine's own counters, the table rows it reads for them: those of the process are
// added up, the closed ones included. Unlike a time, the count does not depend on what else loads the machine.
db::Connector counting(db::Connector connector);

// All that the process's counting connections have read so far.
std::int64_t rows_read_so_far();
// And the pages that the engine has fetched from its cache for them.
std::int64_t page_fetches_so_far();
// And the pages that it has written for them.
std::int64_t page_writes_so_far();

// The statements that the process's counting connections have run so far that start with those three words, as
// "update cbtes set".
std::int64_t statements_so_far(std::string_view first_words);

// What the engine did for every other connection to a database that is open now, by the monitoring tables: the
// garbage that their reads cleared (the versions of rows backed out, the old versions purged, the deleted rows
// expunged, and the old versions read to reach the one seen), and the pages that their caches read from the file.
// Each connection has a cache of its own, and a read of its file is a miss of that cache.
struct EngineTotals {
  std::int64_t backouts = 0;
  std::int64_t purges = 0;
  std::int64_t expunges = 0;
  std::int64_t old_versions_read = 0;
  std::int64_t rows_read = 0;
  std::int64_t page_reads = 0;

  EngineTotals operator-(const EngineTotals& earlier) const {
    return {backouts - earlier.backouts,   purges - earlier.purges,
            expunges - earlier.expunges,   old_versions_read - earlier.old_versions_read,
            rows_read - earlier.rows_read, page_reads - earlier.page_reads};
  }
};
// As "3 backouts, 0 purges, 0 expunges, 5 old versions read; 120 rows read, 4 pages read".
std::string describe(const EngineTotals& totals);

// Reads them through a connection of its own, which counts itself in none of them.
class EngineWatch {
 public:
  explicit EngineWatch(const std::string& file);
  EngineTotals totals();
  // The rows that they have inserted, updated and deleted so far in each table of the company, system tables aside.
  // A connection that closes takes its counts with it, as a workstation's pooled ones do not.
  Writes writes();

 private:
  db::Sql sql_;
};

// What the work cost the engine, told in the progress with its time.
Counts counted(const std::string& what, const std::function<void()>& work);
// The same, as a measure of rows read or of pages fetched.
Measure rows_read(const std::string& what, const std::function<void()>& work);
Measure pages_fetched(const std::string& what, const std::function<void()>& work);

}  // namespace zelvor::bench
