// A day of thirty-two workstations across the chain on one server, which is restarted twice while two of them are
// killed. Its length is DAY_SECONDS, a minute unless set; scripts/day runs the whole ten minutes.
//
// Each workstation tells what it does (roles/day.cpp), and from that this test finds the saves that waited for one
// that shares nothing with them. The engine counts, for each transaction, the times that it waited for a row that
// another transaction held locked, and on which table; the workstations ask it before each transaction ends. A wait
// is explained only if another workstation had a transaction open meanwhile, for a piece of work that shares with the
// waiting one a key of the kind that the table stands for: a counter (cbtes_tipos), a source voucher (cbtes and its
// lines and links; a voucher is also a debt of its customer), a customer (clientes and their account), a product's
// stock (productos) or a list's price of a product. A wait on another table may be explained by any shared key. A
// transaction that a restart cut explains the waits, for the rows it left, of those that began after the restart, its
// own workstation's among them.
//
// One thing all saves share: the turn to take a transaction id (a row of version_esquema), held by each save only for
// the few statements that ask for an id and insert it. Waiting for it is waiting for another's id, not for its save;
// such waits are counted, and do not fail the test.
//
// A piece of work may go wrong only because the server went away: after it went down, and before the workstation has
// done a piece of work since it came back.

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "sales/pos/pos_form.h"
#include "sales/quotes/quote_approval.h"
#include "sales/quotes/quotes_to_orders.h"
#include "server_test.h"
#include "suite/data/constants.h"
#include "support/audit/audit.h"
#include "tables/clientes.h"

namespace zelvor::testing {
namespace {

using namespace std::chrono_literals;
using Clock = StatementMonitor::Clock;
using ::testing::IsEmpty;

constexpr int plenty = 1000000;

long long nanoseconds(Clock::time_point moment) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
}

// What the workstations told, read from their outputs.
struct Journal {
  struct Transaction {
    int workstation;
    std::string unit;
    long long began, ended;
  };
  // The transaction of `unit` that began at `began` waited `count` times for a row of `table`.
  struct LockWait {
    std::string unit;
    long long began;
    std::string table;
    long long count;
  };
  struct Trouble {
    int workstation;
    long long at;
    std::string text;
  };
  struct Save {
    std::string unit, kind, outcome;
    long long milliseconds;
  };

  void read(int workstation, const std::string& output) {
    std::istringstream lines(output);
    std::map<long long, std::string> open;
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("day ")) continue;
      std::istringstream words(line.substr(4));
      std::string what, unit;
      words >> what >> unit;
      if (what == "unit") {
        for (std::string key; words >> key;) keys[unit].insert(key);
      } else if (what == "begin") {
        long long began = 0;
        words >> began;
        open[began] = unit;
      } else if (what == "end") {
        long long began = 0, ended = 0;
        words >> began >> ended;
        open.erase(began);
        transactions.push_back({workstation, unit, began, ended});
      } else if (what == "waited") {
        LockWait wait{unit};
        words >> wait.began >> wait.table >> wait.count;
        waits.push_back(wait);
      } else if (what == "piece") {
        long long began = 0, ended = 0;
        words >> began >> ended;
        pieces[workstation].push_back(ended);
      } else if (what == "saving") {
        std::string observation;
        words >> observation;
        saving[workstation] = observation;
      } else if (what == "save") {
        Save save{unit};
        words >> save.kind >> save.milliseconds;
        std::getline(words, save.outcome);
        save.outcome = save.outcome.substr(save.outcome.empty() ? 0 : 1);
        saves.push_back(save);
        saving.erase(workstation);
      } else if (what == "trouble") {
        Trouble trouble{workstation};
        long long began = 0;
        words >> began >> trouble.at;
        std::getline(words, trouble.text);
        trouble.text = unit + trouble.text;
        troubles.push_back(trouble);
      }
    }
    // Killed in the middle of them.
    for (const auto& [began, unit] : open) {
      transactions.push_back({workstation, unit, began, std::numeric_limits<long long>::max()});
    }
  }

  static int workstation_of(const std::string& unit) { return std::stoi(unit.substr(0, unit.find('.'))); }

  // The first key of that kind ("counter:"; any for empty) that two pieces of work share, or nothing.
  std::string shared(const std::string& one, const std::string& other, const std::string& kind) const {
    const auto a = keys.find(one), b = keys.find(other);
    if (a == keys.end() || b == keys.end()) return {};
    const auto found = std::ranges::find_if(
        a->second, [&](const std::string& key) { return key.starts_with(kind) && b->second.contains(key); });
    return found == a->second.end() ? std::string() : *found;
  }

  // When the transaction of that workstation that began then ended; never, for one that was killed in it.
  long long end_of(int workstation, long long began) const {
    const auto found = std::ranges::find_if(transactions, [&](const Transaction& transaction) {
      return transaction.workstation == workstation && transaction.began == began;
    });
    return found == transactions.end() ? std::numeric_limits<long long>::max() : found->ended;
  }

  std::map<std::string, std::set<std::string>> keys;
  std::vector<Transaction> transactions;
  std::vector<LockWait> waits;
  std::vector<Save> saves;
  std::vector<Trouble> troubles;
  // When each piece of work that went well was done, by workstation.
  std::map<int, std::vector<long long>> pieces;
  // The observation of the voucher that each was saving, or "-", while it had no answer.
  std::map<int, std::string> saving;
};

class Day : public ServerTest {
 protected:
  // Customers of their own for each kind of work; the point of sale sells to customer 1.
  enum Customer { quoted = 101, ordered, delivered, noted, billed, collected, applied };

  Day() {
    db.allow_failures();
    for (int id = quoted; id <= applied; ++id) {
      Clientes customer = db.sql.find<Clientes>(2).value();
      customer.id_cliente = id;
      customer.razon_social = concat("Cliente ", id);
      db.sql.insert(customer);
    }
    for (int k = 0; k < 8; ++k) {
      for (const auto& [type, first, customer] :
           {std::tuple{"PED", 9100, ordered}, {"PED", 9200, delivered}, {"REM", 9300, noted}, {"PED", 9400, billed}}) {
        store({.id_tipo_cbte = type, .comprobante_nro = first + k, .id_cliente = customer, .id_moneda = "PES"},
              {{"TOR-10", plenty, 100}, {"ADH-25", plenty, 200}});
      }
    }
    for (int n = 0; n < 4; ++n) {
      const int id = store({.id_tipo_cbte = "PRE",
                            .comprobante_nro = 700 + n,
                            .id_cliente = quoted,
                            .id_moneda = "PES",
                            .cotizacion = 1,
                            .porc_iva = 21},
                           {{"TOR-10", plenty, 100}, {"ADH-25", plenty, 200}});
      db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Pend_Aprob, id);
      db.execute("update cbtes_items set flag_qa = 'P', id_estado_cbte = ? where id_trans = ?",
                 suite::Est_Cbte_Pend_Aprob, id);
      quotes_.push_back(id);
    }
    set_up_the_counter();
    last_before_ = newest_voucher();
    for (const db::Row& counter : db.sql.rows("select id_tipo_cbte, proximo_nro from cbtes_tipos")) {
      counters_[counter.at(0).text()] = counter.at(1).integer();
    }
    store_preferences();
  }

  // The first opening of each window stores the user's preferences of it, which the workstations would race for.
  void store_preferences() {
    open_selected({chosen(last_before_ - 20, 1, 1)});
    user.pick("FAA");
    abandon();
    start([](suite::Context& context) {
      context.request = suite::InsertRecord;
      sales::remitos_ficha(context);
    });
    user.press("?CANCEL");
    application().glo.id_periodo_caja.set(1);
    start([](suite::Context& context) { sales::open_sale(context, suite::InsertRecord); });
    user.press("?CANCEL");
    for (const auto& [window, close] : {std::pair{&sales::presupuestos_confirmar, "?CLOSE"},
                                        {&sales::pedidos_generar, "?CLOSE"},
                                        {&sales::presup_seleccionar_items, "?CANCEL"}}) {
      start(window);
      user.press(close);
    }
  }

  void start_the_day(int seconds) {
    const auto start_at = std::chrono::system_clock::now() + 20s;
    const auto milliseconds = [](std::chrono::system_clock::time_point moment) {
      return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    };
    const db::firebird::Address& address = server.address();
    const auto workstation = [&](const std::string& role, Texts variables) {
      Texts command{"SERVER=" + address.server,
                    "DATABASE=" + address.database,
                    "DATABASE_USER=" + address.user,
                    "PASSWORD=" + address.password,
                    concat("WORKSTATION=", workstations.size() + 1),
                    concat("START_AT=", milliseconds(start_at)),
                    concat("UNTIL=", milliseconds(start_at + std::chrono::seconds(seconds))),
                    "TMPDIR=" + server.folder()};
      command.insert(command.end(), variables.begin(), variables.end());
      command.push_back(WORKSTATION);
      command.push_back("--gtest_filter=Day." + role);
      workstations.emplace_back(command);
    };
    // Four of each kind, which share their sources with the next and the one before, by their SEAT in the kind.
    for (int k = 1; k <= 4; ++k) {
      const auto within = [&](Texts variables) {
        variables.push_back(concat("SEAT=", k));
        return variables;
      };
      workstation("OrdersQuotes",
                  within({concat("CUSTOMER=", quoted), concat("QUOTES=", quotes_.at(k - 1), ",", quotes_.at(k % 4))}));
      workstation("InvoicesOrders", within({concat("CUSTOMER=", ordered), "FIRST=9100"}));
      workstation("DeliversOrders", within({concat("CUSTOMER=", delivered), "FIRST=9200"}));
      workstation("InvoicesNotes", within({concat("CUSTOMER=", noted), "FIRST=9300"}));
      workstation("GeneratesAndInvoicesBillingOrders", within({concat("CUSTOMER=", billed), "FIRST=9400"}));
      workstation("SellsAtTheCounter", within({}));
      workstation("CollectsAndApplies", within({concat("CUSTOMER=", k <= 2 ? collected : applied)}));
      workstation("GeneratesPriceLists", within({concat("LIST=", 100 + k)}));
    }
    day_start_ = Clock::now() + (start_at - std::chrono::system_clock::now());
  }

  // Waits until that workstation is about to save, and kills it a moment later, in the middle of its save. On a loaded
  // machine its day may end first, when the saves before were slow: then it is not killed, and this answers false.
  static bool kill_in_its_save(ChildProcess& victim) {
    const auto saves = [&] {
      const std::string output = victim.output();
      std::size_t count = 0;
      for (std::size_t at = output.find("day saving"); at != std::string::npos;
           at = output.find("day saving", at + 1)) {
        ++count;
      }
      return count;
    };
    const std::size_t before = saves();
    while (saves() == before) {
      if (victim.has_ended()) return false;
      std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::random_device()() % 40));
    victim.kill();
    return true;
  }

  void restart_server() {
    const Clock::time_point down = Clock::now();
    server.kill();
    std::this_thread::sleep_for(2s);
    server.start();
    db.sql.disconnect();
    outages_.emplace_back(nanoseconds(down), nanoseconds(Clock::now()));
    std::cout << "The server was down from " << (outages_.back().first - nanoseconds(day_start_)) / 1000000
              << " ms into the day until " << (outages_.back().second - nanoseconds(day_start_)) / 1000000 << std::endl;
  }

  // After the server went down, and before the workstation had done a piece of work since it came back.
  bool follows_an_outage(const Journal& journal, const Journal::Trouble& trouble) const {
    const auto done = journal.pieces.find(trouble.workstation);
    return std::ranges::any_of(outages_, [&](const auto& outage) {
      const auto& [down, up] = outage;
      const bool recovered = done != journal.pieces.end() && std::ranges::any_of(done->second, [&](long long ended) {
                               return ended > up && ended < trouble.at;
                             });
      return down <= trouble.at && !recovered;
    });
  }

  // Those that waited, in their transaction, for no transaction of another workstation that shares something. Counts
  // the others by the kind of key that explains them.
  std::vector<std::string> unexplained_waits(const Journal& journal, std::map<std::string, int>& explained) const {
    std::vector<std::string> found;
    for (const Journal::LockWait& wait : journal.waits) {
      const int waiter = Journal::workstation_of(wait.unit);
      const long long ended = journal.end_of(waiter, wait.began);
      const std::vector<std::string> kinds = keys_of(wait.table);
      std::string key;
      for (const Journal::Transaction& other : journal.transactions) {
        const bool meanwhile = other.workstation != waiter && other.began < ended && other.ended > wait.began;
        if (!meanwhile && !left_by_an_outage(other, wait.began)) continue;
        for (const std::string& kind : kinds) {
          if (key.empty()) key = journal.shared(other.unit, wait.unit, kind);
        }
        if (!key.empty()) break;
      }
      if (kinds.front() == "transaction ids") {
        explained["the turn for transaction ids"] += static_cast<int>(wait.count);
      } else if (key.empty()) {
        found.push_back(concat(wait.unit, " waited ", wait.count, " times for a row of ", wait.table,
                               " in its transaction that began ", (wait.began - nanoseconds(day_start_)) / 1000000,
                               " ms into the day"));
      } else {
        explained[key.substr(0, key.find(':'))] += static_cast<int>(wait.count);
      }
    }
    return found;
  }

  // Whether that transaction was open when the server went down before `began`. The rows it had written stay as the
  // dead server left them until a transaction meets them after the restart and finds, by waiting for their
  // transaction's lock, that it is gone: whichever workstation meets them first waits, the cut one's own too.
  bool left_by_an_outage(const Journal::Transaction& transaction, long long began) const {
    return std::ranges::any_of(outages_, [&](const auto& outage) {
      const long long down = outage.first;
      return transaction.began < down && transaction.ended >= down && began >= down;
    });
  }

  // The kinds of key that a table stands for; for one that stands for none, the empty kind, which any key explains.
  static std::vector<std::string> keys_of(const std::string& table) {
    if (table == "cbtes_tipos") return {"counter:"};
    // A voucher is a source of the work on it, or a debt of the customer whose account the work settles.
    if (table == "cbtes") return {"source:", "customer:"};
    if (table == "cbtes_items" || table == "cbtes_aplica") return {"source:"};
    if (table == "clientes" || table == "clientes_ctacte") return {"customer:"};
    if (table == "productos") return {"stock:"};
    if (table == "prod_listas_precios_items") return {"price:"};
    // The turn to take a transaction id, which a save holds only while it takes one.
    if (table == "version_esquema") return {"transaction ids"};
    return {""};
  }

  std::vector<int> quotes_;
  int last_before_ = 0;
  std::map<std::string, int> counters_;
  Clock::time_point day_start_;
  // When the server went down, and when it was up again.
  std::vector<std::pair<long long, long long>> outages_;
};

std::string load() {
  std::FILE* uptime = popen("uptime", "r");
  std::array<char, 256> line{};
  const bool read = uptime && std::fgets(line.data(), line.size(), uptime) != nullptr;
  if (uptime) pclose(uptime);
  return read ? std::string(line.data()) : "?\n";
}

TEST_F(Day, ThirtyTwoWorkstationsAcrossTheChainThroughTwoRestartsAndTwoKills) {
  const std::string length = os::environment("DAY_SECONDS");
  const int seconds = length.empty() ? 60 : std::stoi(length);
  start_the_day(seconds);
  const auto at = [&](double part) {
    std::this_thread::sleep_until(day_start_ +
                                  std::chrono::milliseconds(static_cast<long long>(seconds * 1000 * part)));
  };
  // The second of those that invoice orders, and the second at the point of sale.
  ChildProcess& invoicing = *std::next(workstations.begin(), 8 + 1);
  ChildProcess& selling = *std::next(workstations.begin(), 8 + 5);
  std::set<const ChildProcess*> killed;
  const auto kill = [&](ChildProcess& victim) {
    if (kill_in_its_save(victim)) {
      killed.insert(&victim);
    } else {
      std::cout << "A workstation to kill ended its day before its next save" << std::endl;
    }
  };
  at(0.2);
  kill(invoicing);
  at(0.35);
  restart_server();
  at(0.55);
  kill(selling);
  at(0.7);
  restart_server();
  const std::string load_at_end = load();

  Journal journal;
  int number = 0;
  for (ChildProcess& workstation : workstations) {
    ++number;
    const int code = workstation.wait();
    if (!killed.contains(&workstation)) {
      EXPECT_EQ(code, 0) << workstation.output();
    }
    journal.read(number, workstation.output());
    if (!os::environment("DAY_OUTPUTS").empty()) {
      os::write_file(concat(os::environment("DAY_OUTPUTS"), "/", number, ".txt"), workstation.output());
    }
  }

  // No number is used twice or skipped within a type, and the counter follows the last.
  for (const db::Row& type :
       db.sql.rows("select id_tipo_cbte, count(*), count(distinct comprobante_nro), min(comprobante_nro),"
                   " max(comprobante_nro) from cbtes where id_trans > ? and comprobante_nro > 0 group by id_tipo_cbte",
                   last_before_)) {
    const std::string id = type.at(0).text();
    const int count = type.at(1).integer();
    EXPECT_EQ(type.at(2).integer(), count) << id << " repeats a number";
    EXPECT_EQ(type.at(4).integer() - type.at(3).integer() + 1, count) << id << " skips a number";
    EXPECT_EQ(type.at(3).integer(), counters_.at(id)) << id;
    EXPECT_EQ(db.sql.value<int>("select proximo_nro from cbtes_tipos where id_tipo_cbte = ?", id),
              type.at(4).integer() + 1)
        << id;
  }
  EXPECT_EQ(db.rows("select id_trans, item from cbtes_items where cantidad > 0 and (cantidad_saldo < 0 or"
                    " cantidad_saldo > cantidad)"),
            Rows{});
  // Each customer's balance, what its account rows charge and credit, is what they still have open.
  EXPECT_EQ(db.rows("select id_cliente, sum(importe), sum(saldo) from clientes_ctacte group by id_cliente"
                    " having sum(importe) <> sum(saldo)"),
            Rows{});
  EXPECT_THAT(audit_books(db.sql), IsEmpty());

  // What each killed one was saving is stored whole, as the audit has found, or not at all.
  EXPECT_EQ(journal.saving.size(), killed.size()) << "A workstation was not killed in its save";
  for (const auto& [workstation, observation] : journal.saving) {
    const int stored = db.sql.value<int>("select count(*) from cbtes where observacion = ?", observation);
    EXPECT_LE(stored, 1) << observation;
    std::cout << "Killed in the save of " << observation << ", which is " << (stored ? "stored" : "not stored")
              << std::endl;
  }

  std::map<std::string, int> explained;
  EXPECT_THAT(unexplained_waits(journal, explained), IsEmpty());
  for (const Journal::Trouble& trouble : journal.troubles) {
    EXPECT_TRUE(follows_an_outage(journal, trouble)) << "Away from the restarts: " << trouble.text;
  }

  std::vector<long long> lasted;
  std::map<std::string, int> outcomes;
  // A run of prices is no save of a voucher.
  for (const Journal::Save& save : journal.saves) {
    ++outcomes[save.kind + ": " + save.outcome.substr(0, 60)];
    if (save.outcome == "stored" && save.kind != "price-list") lasted.push_back(save.milliseconds);
  }
  ASSERT_FALSE(lasted.empty());
  std::ranges::sort(lasted);
  std::cout << "The day: " << seconds << " s, " << lasted.size() << " saves, " << std::fixed << std::setprecision(1)
            << static_cast<double>(lasted.size()) / seconds << " a second; median " << lasted.at(lasted.size() / 2)
            << " ms, slowest " << lasted.back() << " ms; waits for a locked row, for one that shares";
  for (const auto& [key, count] : explained) std::cout << " " << key << ": " << count << ",";
  std::cout << " " << journal.troubles.size() << " troubles. Load at the end: " << load_at_end;
  for (const auto& [outcome, count] : outcomes) std::cout << "  " << count << " " << outcome << '\n';
}

}  // namespace
}  // namespace zelvor::testing
