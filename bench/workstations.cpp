#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <limits>
#include <list>
#include <thread>

#include "db/statement_text.h"
#include "figures.h"
#include "floor.h"
#include "runtime/concat.h"
#include "runtime/text.h"
#include "support/server/firebird_server.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

using namespace std::chrono_literals;

constexpr int lines_typed = 3;
// The bench's company has eight clerks from this user on.
constexpr int first_clerk = 11;
constexpr int most_workstations = 8;
// Each round takes two and eight workstations, and two and eight writers of their rows, one after the other.
constexpr int rounds = 3;

struct Sale {
  std::string_view type;
  std::string_view customer;
};

// Two workstations sell two of these, eight sell each twice.
constexpr Sale sales_by_type[] = {
    {"FAA", "Corralón Norte"}, {"FRA", "Corralón Norte"}, {"NDA", "Corralón Norte"}, {"FAB", "Marta Giménez"}};

Sale sale_of(int workstation) { return sales_by_type[workstation % std::size(sales_by_type)]; }

// Runs `store` on so many threads until that time has passed, and answers how many times it ran.
int stored_in(int threads, std::chrono::seconds time, const std::function<void(int thread)>& store) {
  std::atomic<int> stored = 0;
  std::atomic<bool> failed = false;
  std::string failure;
  const auto until = std::chrono::steady_clock::now() + time;
  {
    std::vector<std::jthread> running;
    for (int n = 0; n < threads; ++n) {
      running.emplace_back([&, n] {
        try {
          while (std::chrono::steady_clock::now() < until && !failed) {
            store(n);
            ++stored;
          }
        } catch (const std::exception& error) {
          if (!failed.exchange(true)) failure = concat(sale_of(n).type, ": ", error.what());
        }
      });
    }
  }
  if (failed) throw Error(failure);
  return stored;
}

// The program on eight workstations, each a clerk of its own as in a shop, that sell vouchers of their type.
class Shop {
 public:
  Shop(const Company& company, const std::string& folder) {
    for (int n = 0; n < most_workstations; ++n) {
      clerks_.emplace_back(company, concat(folder, "/clerk-", n), first_clerk + n).first_product = n * 101;
    }
  }

  // Answers the vouchers that the first so many store together in that time.
  int stored_by(int workstations, std::chrono::seconds time) {
    std::vector<Workstation*> working;
    for (Workstation& clerk : clerks_) working.push_back(&clerk);
    return stored_in(workstations, time, [&](int n) { sell(*working[n], sale_of(n)); });
  }

  // Each workstation stores a voucher, so that each has read and prepared what it needs before it is timed.
  void sell_once() {
    int n = 0;
    for (Workstation& clerk : clerks_) sell(clerk, sale_of(n++));
  }

  // The slowest save that the shop has seen.
  double slowest() const { return slowest_; }

 private:
  void sell(Workstation& clerk, Sale sale) {
    clerk.type_voucher(sale.type, sale.customer, lines_typed);
    const double took = milliseconds([&] { clerk.user.press("?OK"); });
    clerk.expect_no_window();
    for (double seen = slowest_; took > seen && !slowest_.compare_exchange_weak(seen, took);) {
    }
  }

  std::list<Workstation> clerks_;
  std::atomic<double> slowest_ = 0;
};

// The rows that a save of a voucher writes, as inserts under ids of their own, each voucher in a transaction of its own
// with the update of its type's counter: the floor of the shop's saves. Ids are handed out by the writers among
// themselves, which they can do since no workstation saves while they write.
class FloorOfShop {
 public:
  // With a writer of the rows of the newest voucher of each workstation's type.
  explicit FloorOfShop(const Company& company) {
    for (int n = 0; n < most_workstations; ++n) writers_.emplace_back(company, sale_of(n).type);
  }

  // Answers the vouchers that the first so many writers store together in that time.
  int stored_by(int writers, std::chrono::seconds time) {
    db::Sql& sql = writers_.front().sql;
    next_id_ = newest_voucher(sql) + 1;
    next_value_ = sql.value<int>("select coalesce(max(id_valor), 0) from valores") + 1;
    return stored_in(writers, time, [&](int n) { write(writers_[n]); });
  }

 private:
  struct Insert {
    std::string statement;
    Values values;
    // Where the voucher's id and number go, and a payment value's id, in `values`.
    std::vector<std::size_t> ids;
    std::size_t number = npos;
    std::size_t value = npos;
    // The payment value's place among the voucher's.
    int value_offset = 0;
  };
  static constexpr std::size_t npos = std::string::npos;

  struct Writer {
    Writer(const Company& company, std::string_view of_type) : sql(company.connect()), type(of_type) {
      rows = rows_of(sql, sql.value<int>("select max(id_trans) from cbtes where id_tipo_cbte = ?", type));
      int first_value = std::numeric_limits<int>::max();
      for (const Insert& insert : rows) {
        if (insert.value != npos) first_value = std::min(first_value, insert.values[insert.value].as<int>());
      }
      for (Insert& insert : rows) {
        if (insert.value == npos) continue;
        insert.value_offset = insert.values[insert.value].as<int>() - first_value;
        values = std::max(values, insert.value_offset + 1);
      }
    }

    db::Sql sql;
    std::string type;
    std::vector<Insert> rows;
    // The payment values of a voucher, whose ids follow one another.
    int values = 0;
  };

  static std::vector<Insert> rows_of(db::Sql& sql, int id_trans) {
    std::vector<Insert> inserts;
    // Tables only: a view shows rows that are written elsewhere.
    for (const db::Row& table :
         sql.rows("select trim(f.rdb$relation_name) from rdb$relation_fields f join rdb$relations r"
                  " on r.rdb$relation_name = f.rdb$relation_name"
                  " where f.rdb$field_name = 'ID_TRANS' and r.rdb$view_blr is null")) {
      const std::string name = table.front().text();
      std::vector<std::string> columns;
      for (const db::Row& column : sql.rows("select trim(rdb$field_name) from rdb$relation_fields"
                                            " where rdb$relation_name = ? order by rdb$field_position",
                                            name)) {
        columns.push_back(column.front().text());
      }
      for (db::Row& row :
           sql.rows(concat("select ", join(columns, ", "), " from ", name, " where id_trans = ?"), id_trans)) {
        Insert& insert = inserts.emplace_back(
            concat("insert into ", name, " (", join(columns, ", "), ") values (", db::placeholders(row.size()), ")"),
            std::move(row));
        for (std::size_t i = 0; i < columns.size(); ++i) {
          if (columns[i] == "ID_TRANS") insert.ids.push_back(i);
          if (columns[i] == "COMPROBANTE_NRO") insert.number = i;
          if (columns[i] == "ID_VALOR" && name.starts_with("VALORES")) insert.value = i;
        }
      }
    }
    return inserts;
  }

  void write(Writer& writer) {
    const int id_trans = next_id_++;
    const int first_value = next_value_.fetch_add(writer.values);
    db::Transaction transaction(writer.sql);
    writer.sql.execute("update cbtes_tipos set proximo_nro = proximo_nro + 1 where id_tipo_cbte = ?", writer.type);
    const int number =
        writer.sql.value<int>("select proximo_nro - 1 from cbtes_tipos where id_tipo_cbte = ?", writer.type);
    for (Insert& insert : writer.rows) {
      for (const std::size_t i : insert.ids) insert.values[i] = id_trans;
      if (insert.number != npos) insert.values[insert.number] = number;
      if (insert.value != npos) insert.values[insert.value] = first_value + insert.value_offset;
      writer.sql.run(insert.statement, insert.values);
    }
    transaction.commit();
  }

  std::deque<Writer> writers_;
  std::atomic<int> next_id_ = 0;
  std::atomic<int> next_value_ = 0;
};

}  // namespace

Ratio workstations_scale(const Companies& companies) {
  const Company original = companies.small();
  const testing::FirebirdServer server(original.file());
  const Company company(server.address());
  const std::chrono::seconds time = std::max(companies.scaled(10), 5) * 1s;
  Shop shop(company, server.folder());
  shop.sell_once();
  FloorOfShop floor(company);
  int saved[2] = {};
  int written[2] = {};
  for (int round = 1; round <= rounds; ++round) {
    progress(
        fmt::format("Round {} of {}: two and eight workstations, two and eight writers of their rows", round, rounds));
    saved[0] += shop.stored_by(2, time);
    written[0] += floor.stored_by(2, time);
    saved[1] += shop.stored_by(most_workstations, time);
    written[1] += floor.stored_by(most_workstations, time);
  }
  company.audit();
  progress(fmt::format("The slowest save took {:.0f} ms", shop.slowest()));
  const std::string in = concat("in ", rounds, " times ", time.count(), " s");
  progress(fmt::format("Saved {} by two and {} by eight {}; the rows written {} by two and {} by eight", saved[0],
                       saved[1], in, written[0], written[1]));
  return {{"as many saved by eight workstations as by two", 1.0 * saved[1] / saved[0], "times"},
          {"as many written by eight writers of their rows as by two", 1.0 * written[1] / written[0], "times"}};
}

}  // namespace zelvor::bench
