#include "company.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <vector>

#include "engine_counts.h"
#include "measure.h"
#include "runtime/concat.h"
#include "runtime/os.h"
#include "runtime/text.h"
#include "suite/setup/company.h"
#include "suite/setup/script.h"
#include "support/audit/audit.h"

namespace zelvor::bench {
namespace {

using Statements = std::vector<std::string>;

constexpr int loaders = 4;

// Those that trade.sql has a procedure for, the slowest to load first.
const std::vector<std::string> trade_tables{"cbtes_items",   "cbtes",      "cbtes_ctas_contables", "clientes_ctacte",
                                            "transacciones", "cbtes_vend", "cbtes_aplica",         "cajas_mov",
                                            "cbtes_reten",   "valores"};

void run_side_by_side(const Company& company, const Statements& statements) {
  std::atomic<std::size_t> next = 0;
  std::vector<std::future<void>> running;
  for (int i = 0; i < loaders; ++i) {
    running.push_back(std::async(std::launch::async, [&] {
      db::Sql sql = company.connect();
      for (std::size_t own; (own = next++) < statements.size();) sql.execute(statements[own]);
    }));
  }
  for (std::future<void>& loader : running) loader.get();
}

// An index built after the load has every leaf full, and the first save that reaches a leaf splits it, which a company
// that grew by its saves does not do: its leaves are part empty. Most indexes take one key a save, and after its first
// split a leaf takes the next ones; these take keys all over the index at every save (each line's product, the
// voucher's amount), and so are kept up during the load, as saves would have kept them.
const std::vector<std::string> kept_up{"CBTI_PORPROD_ID", "CBT_PORIMP_TOTAL", "CBT_PORIMP_TOTAL_D"};

// Those of constraints cannot be switched off.
Statements switch_indexes(const Company& company, std::string_view state, bool grown) {
  db::Sql sql = company.connect();
  Statements statements;
  for (const std::string& table : trade_tables) {
    for (const db::Row& index : sql.rows("select trim(rdb$index_name) from rdb$indices i where rdb$relation_name = ? "
                                         "and not exists (select 1 from rdb$relation_constraints"
                                         " where rdb$index_name = i.rdb$index_name)",
                                         upper(table))) {
      const std::string name = index.front().text();
      if (grown || std::ranges::find(kept_up, name) != kept_up.end()) continue;
      statements.push_back(concat("alter index ", name, " ", state));
    }
  }
  return statements;
}

// The triggers that keep the sums of the accounts and of the customers' points.
void switch_account_sums(const Company& company, std::string_view state) {
  db::Sql sql = company.connect();
  for (const db::Row& row : sql.rows("select trim(rdb$trigger_name) from rdb$triggers where trim(rdb$trigger_name) like"
                                     " '%SUMAS_ANTES' or trim(rdb$trigger_name) like '%SUMAS_DESPUES'")) {
    sql.execute(concat("alter trigger ", row[0].text(), " ", state));
  }
}

}  // namespace

Company::Company(std::string file, int vouchers, bool grown) : Company(std::move(file)) {
  if (!os::file_exists(this->file())) {
    progress(concat("Making a company of ", vouchers, " vouchers", grown ? ", its indexes kept up" : ""));
    const Company unfinished(this->file() + ".new");
    std::filesystem::remove(unfinished.file());
    unfinished.fill(vouchers, grown);
    std::filesystem::rename(unfinished.file(), this->file());
  } else {
    // One kept from a run before, perhaps of an earlier schema, is brought up to this one, as the program brings a
    // company when it opens it.
    db::Sql sql = connect();
    suite::upgrade_company(sql);
  }
  if (connect().value<int>("select mon$forced_writes from mon$database") != 1) throw Error("Forced writes are off");
}

// Building an index after the load is many times faster than keeping it up during it.
void Company::fill(int vouchers, bool grown) const {
  db::firebird::create_database(address_, {.forced_writes = false});
  {
    db::Sql sql = connect();
    suite::create_company(sql, suite::Contents::base);
    suite::run_script(sql, {"trade.sql", os::read_file(BENCH_FOLDER "/trade.sql")});
  }
  for (db::Sql sql = connect(); const std::string& statement : switch_indexes(*this, "inactive", grown))
    sql.execute(statement);
  // The kept sums of the accounts are built after the load: the loaders write the rows, vouchers and links side by
  // side, and each of them would see the others' tables half full.
  switch_account_sums(*this, "inactive");

  Statements loads;
  for (const std::string& table : trade_tables) {
    loads.push_back(concat("execute procedure bench_", table, "(", vouchers, ")"));
  }
  run_side_by_side(*this, loads);
  progress("Building its indexes");
  run_side_by_side(*this, switch_indexes(*this, "active", grown));
  progress("Building the sums of its accounts and its customers' points");
  switch_account_sums(*this, "active");
  connect().execute("execute procedure ctacte_sumas_construir");
  connect().execute("execute procedure ptos_sumas_construir");
  db::firebird::force_writes(address_);
}

db::Connector Company::connector() const {
  return counting([address = address_] { return db::firebird::connect(address); });
}

db::Sql Company::connect() const { return {connector(), db::Dialect(db::Engine::firebird)}; }

void Company::audit() const {
  db::Sql sql = connect();
  const std::vector<std::string> findings = testing::audit_books(sql);
  if (!findings.empty()) throw Error("The books are wrong: " + join(findings, "; "));
}

Parameter::Parameter(const Company& company, std::string name, const Value& value)
    : sql_(company.connect()), name_(std::move(name)) {
  column_ = concat("valor_",
                   lower(sql_.value<std::string>("select trim(tipo) from xparametros where idparametro = ?", name_)));
  was_ = sql_.rows(concat("select ", column_, " from xparametros where idparametro = ?"), name_).at(0).at(0);
  sql_.execute(concat("update xparametros set ", column_, " = ? where idparametro = ?"), value, name_);
}

Parameter::~Parameter() {
  try {
    sql_.execute(concat("update xparametros set ", column_, " = ? where idparametro = ?"), was_, name_);
  } catch (const std::exception& error) {
    progress(concat("The parameter ", name_, " was not put back: ", error.what()));
  }
}

// Raised whenever trade.sql changes what a company holds, so that a company kept from a run before is not taken for
// one of this trade: the second gave each receipt its value.
constexpr int trade_edition = 2;

namespace {

Company copy_of_small(const std::string& folder, const std::string& name) {
  const Company original(concat(folder, "/vouchers-1000-trade", trade_edition, ".fdb"), 1000);
  const std::string copy = concat(folder, "/", name, ".fdb");
  std::filesystem::copy_file(original.file(), copy, std::filesystem::copy_options::overwrite_existing);
  return Company(copy);
}

}  // namespace

Company Companies::small() const { return copy_of_small(folder_, "small"); }

Company Companies::small_beside(const std::string& name) const { return copy_of_small(folder_, name); }

Company Companies::small_without_sums(const std::string& name) const {
  Company company = copy_of_small(folder_, name);
  switch_account_sums(company, "inactive");
  return company;
}

Company Companies::large() const {
  const int vouchers = scaled(1'000'000);
  return {concat(folder_, "/vouchers-", vouchers, grown_ ? "-grown" : "", "-trade", trade_edition, ".fdb"), vouchers,
          grown_};
}

}  // namespace zelvor::bench
