// A workstation's day: one kind of work, over and over, until the hour that the test gave. It tells the test what it
// does as lines of "day ..." on its output, which stay readable if the workstation is killed:
//
//   day unit U KEY...           a piece of work begins, with what it shares with others: customer:, counter:, source:,
//                               stock: and price: (a list's price of a product)
//   day begin U T               a transaction of it began at T, nanoseconds of the machine's steady clock
//   day end U T1 T2 HOW         it ended: commit, rollback, or lost (the connection went at the commit)
//   day slow U T1 T2 STATEMENT  a statement inside that transaction ran from T1 to T2, longer than a tenth of a second
//   day waited U T TABLE N      the transaction that began at T waited N times for a row of TABLE that another held
//                               locked, as the engine counted them
//   day saving U OBSERVATION    "Aceptar" is about to be pressed on a voucher with that observation, or "-"
//   day save U KIND MS OUTCOME  it was answered, after MS milliseconds: stored, or what refused it
//   day piece U T1 T2           the piece of work that began at T1 was done at T2
//   day trouble U T1 T2 TEXT    the piece of work that began at T1 went wrong at T2, and the clerk starts the next one

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "db/sql.h"
#include "desk.h"
#include "runtime/concat.h"
#include "runtime/os.h"
#include "sales/pos/pos_form.h"
#include "support/accounts/accounts.h"

namespace zelvor::testing {
namespace {

using namespace std::chrono_literals;
using Clock = StatementMonitor::Clock;

long long nanoseconds(Clock::time_point moment) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
}

class Day : public Desk {
 protected:
  Day() {
    db.allow_failures();
    db.time_statements([this](const StatementMonitor::Timing& timing) { note(timing); });
    db.count_lock_waits([this](int connection, const StatementMonitor::LockWaits& waits) { note(connection, waits); });
  }
  ~Day() override {
    db.time_statements(nullptr);
    db.count_lock_waits(nullptr);
  }

  // Until the day ends, each turn a piece of work with those keys.
  void work(const std::function<void(int turn)>& piece) {
    wait_for_the_start();
    const auto until =
        std::chrono::system_clock::time_point(std::chrono::milliseconds(std::stoll(os::environment("UNTIL"))));
    for (int turn = 1; std::chrono::system_clock::now() < until; ++turn) {
      const Clock::time_point began = Clock::now();
      try {
        piece(turn);
        say(concat("day piece ", unit_, " ", nanoseconds(began), " ", nanoseconds(Clock::now())));
      } catch (const std::exception& failure) {
        // The server went away at an unlucky moment: the clerk reads the message and starts that piece again.
        say(concat("day trouble ", unit_, " ", nanoseconds(began), " ", nanoseconds(Clock::now()), " ",
                   one_line(failure.what())));
        tidy_up();
        std::this_thread::sleep_for(500ms);
      }
    }
    tidy_up();
  }

  void begin_unit(const Texts& keys) {
    const std::lock_guard lock(mutex_);
    unit_ = concat(number, ".", ++units_);
    std::string line = "day unit " + unit_;
    for (const std::string& key : keys) line += " " + key;
    std::cout << line << std::endl;
  }

  // Presses "Aceptar" until the voucher is stored or refused; a lost connection only makes the clerk try again while
  // the form is in front. A form that stays open after a save, as the point of sale does, is named, since "Aceptar" is
  // pressed in a window in front of it (the payment's): then a save without a word is stored, and the clerk tries again
  // while the form is open at all. Answers whether it was stored; when it was refused, the windows are left as they
  // are.
  bool accept(const std::string& kind, std::string_view observation, std::optional<int> staying_form = {}) {
    const int form = staying_form.value_or(user.window().id);
    saving(observation);
    const Clock::time_point began = Clock::now();
    user.press("?OK");
    std::string outcome;
    while (outcome.empty()) {
      if (!user.has_message()) {
        outcome = staying_form || !user.has_window() || user.window().id != form ? "stored" : "open";
        break;
      }
      const std::string said = user.message();
      if (said.find("todavía no se sabe") != std::string::npos ||
          said.find("No se pudo abrir la venta siguiente") != std::string::npos) {
        // The counter that says its sale is stored opens the next once the server is back.
        std::this_thread::sleep_for(1s);
        user.answer("Reintentar");
      } else if (said.find("Se perdió la conexión") != std::string::npos ||
                 said.find("No se puede conectar") != std::string::npos ||
                 said.find("Otro usuario está modificando") != std::string::npos) {
        user.answer();
        say(concat("day retry ", unit_, " ", one_line(said)));
        std::this_thread::sleep_for(1s);
        if (staying_form ? is_open(form) : user.has_window() && user.window().id == form) {
          user.press("?OK");
        } else if (staying_form && user.has_message()) {
          // The counter goes on to say what became of its sale.
          continue;
        } else {
          outcome = "closed";
        }
      } else {
        outcome = one_line(said);
        user.answer();
      }
    }
    saved(kind, began, outcome);
    return outcome == "stored";
  }

  // That window, in front or behind another.
  bool is_open(int window) const {
    return std::ranges::any_of(user.screen.windows(), [&](const ui::WindowState& open) { return open.id == window; });
  }

  // Answers every message and closes every window, as a clerk who gives up on what is on the screen.
  void tidy_up() {
    for (int step = 0; step < 40 && (user.has_window() || user.has_message()); ++step) {
      try {
        if (!user.has_message()) {
          user.close();
          continue;
        }
        // Whatever it asks, the clerk gives up: no saving, no printing.
        bool answered = false;
        for (const char* giving_up : {"&No", "No", "Cancelar"}) {
          try {
            user.answer(giving_up);
            answered = true;
            break;
          } catch (const std::runtime_error&) {
          }
        }
        if (!answered) user.answer();
      } catch (const std::exception&) {
        std::this_thread::sleep_for(200ms);
      }
    }
  }

  // Before a save, with the observation that it stores, if any.
  void saving(std::string_view observation) {
    say(concat("day saving ", unit_, " ", observation.empty() ? "-" : observation));
  }
  void saved(const std::string& kind, Clock::time_point began, const std::string& outcome) {
    const auto lasted = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count();
    say(concat("day save ", unit_, " ", kind, " ", lasted, " ", outcome));
  }

  void say(const std::string& line) {
    const std::lock_guard lock(mutex_);
    std::cout << line << std::endl;
  }

  int customer() const { return Value(os::environment("CUSTOMER")).integer(); }
  // Its place among the four of its kind, for the sources that it shares.
  Sources shared_sources(std::string_view type) {
    return Desk::shared_sources(type, Value(os::environment("FIRST")).integer(),
                                Value(os::environment("SEAT")).integer());
  }

 private:
  static std::string one_line(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '|', ' ');
    return text;
  }

  // Just before the transaction of that connection ends.
  void note(int connection, const StatementMonitor::LockWaits& waits) {
    const std::lock_guard lock(mutex_);
    const auto began = began_.find(connection);
    if (began == began_.end()) return;
    for (const auto& [table, count] : waits) {
      std::cout << "day waited " << unit_ << " " << nanoseconds(began->second) << " " << table << " " << count
                << std::endl;
    }
  }

  // On the thread that ran the statement.
  void note(const StatementMonitor::Timing& timing) {
    const std::lock_guard lock(mutex_);
    if (timing.statement == "begin") {
      began_[timing.connection] = timing.began;
      std::cout << "day begin " << unit_ << " " << nanoseconds(timing.began) << std::endl;
    } else if (timing.statement == "commit" || timing.statement == "rollback") {
      const auto open = began_.find(timing.connection);
      if (open == began_.end()) return;
      const Clock::time_point began = open->second;
      began_.erase(open);
      const char* how = timing.statement == "rollback"                              ? "rollback"
                        : timing.failure == StatementMonitor::Kind::connection_lost ? "lost"
                        : timing.failure                                            ? "rollback"
                                                                                    : "commit";
      std::cout << "day end " << unit_ << " " << nanoseconds(began) << " " << nanoseconds(timing.ended) << " " << how
                << std::endl;
    } else if (timing.in_transaction && timing.ended - timing.began > 100ms) {
      std::cout << "day slow " << unit_ << " " << nanoseconds(timing.began) << " " << nanoseconds(timing.ended) << " "
                << (timing.failure ? "failed " : "") << one_line(std::string(timing.statement.substr(0, 2000)))
                << std::endl;
    }
  }

  std::mutex mutex_;
  // When the open transaction of each connection began.
  std::map<int, Clock::time_point> began_;
  std::string unit_ = concat(number, ".0");
  int units_ = 0;
};

Texts keys_of(int customer, const std::vector<std::string>& counters, const std::vector<int>& sources,
              const Texts& stock = {"TOR-10", "ADH-25"}) {
  Texts keys{concat("customer:", customer)};
  for (const std::string& counter : counters) keys.push_back("counter:" + counter);
  for (const int source : sources) keys.push_back(concat("source:", source));
  for (const std::string& product : stock) keys.push_back("stock:" + product);
  return keys;
}

// Invoices one unit of each line of its shared orders, invoice after invoice.
TEST_F(Day, InvoicesOrders) {
  const Sources orders = shared_sources("PED");
  work([&](int turn) {
    begin_unit(keys_of(customer(), {"FAA"}, orders.vouchers));
    start([=](suite::Context& context) { open_invoice_of(context, orders.lines); });
    const std::string observation = concat(number, "/", turn);
    fill_in_invoice(observation);
    if (!accept("invoice", observation)) tidy_up();
  });
}

// Delivers one unit of each line of one of its shared orders in turn, note after note.
TEST_F(Day, DeliversOrders) {
  const Sources orders = shared_sources("PED");
  work([&](int turn) {
    const int order = orders.vouchers.at(turn % orders.vouchers.size());
    begin_unit(keys_of(customer(), {"REM"}, {order}));
    start([=](suite::Context& context) { open_note_of(context, order); });
    const std::string observation = concat(number, "/", turn);
    fill_in_note(observation);
    if (!accept("delivery-note", observation)) tidy_up();
  });
}

// Invoices one unit of each line of its shared notes, which then take their states.
TEST_F(Day, InvoicesNotes) {
  const Sources notes = shared_sources("REM");
  work([&](int turn) {
    begin_unit(keys_of(customer(), {"FAA"}, notes.vouchers));
    start([=](suite::Context& context) {
      open_invoice_of(context, notes.lines);
      close_invoiced_notes(context, notes.vouchers);
    });
    const std::string observation = concat(number, "/", turn);
    fill_in_invoice(observation);
    if (!accept("invoice", observation)) tidy_up();
  });
}

// A billing order of one unit of each line of its shared orders, and the invoice of it.
TEST_F(Day, GeneratesAndInvoicesBillingOrders) {
  const Sources orders = shared_sources("PED");
  work([&](int) {
    begin_unit(keys_of(customer(), {"OFA", "FAA"}, orders.vouchers));
    start([=](suite::Context& context) { generate_and_invoice(context, orders.vouchers, orders.lines); });
    if (!accept("billing-order", "")) return tidy_up();
    fill_in_invoice("");
    if (!accept("invoice", "")) tidy_up();
  });
}

// Sales in cash at the point of sale, which stays open between them.
TEST_F(Day, SellsAtTheCounter) {
  application().glo.id_periodo_caja.set(1);
  work([&](int turn) {
    begin_unit(keys_of(1, {"FAB"}, {}, {"MOT-05"}));
    if (!user.has_window()) start(sales::facturas_ficha_pos);
    const int counter = user.window().id;
    const std::string observation = concat(number, "/", turn);
    ring_up_sale(observation);
    if (!accept("counter-sale", observation, counter)) tidy_up();
  });
}

// Two debts of the customer are invoiced, and collected in cash; or a debt and a credit note, which is applied to it.
TEST_F(Day, CollectsAndApplies) {
  const int client = customer();
  const auto debt = [&](std::string_view type) {
    db::Transaction transaction(context().sql);
    const int id = add_invoice(context(), {100}, {.type = std::string(type), .days_ago = 1, .id_cliente = client});
    transaction.commit();
    return id;
  };
  work([&](int turn) {
    if (turn % 2 == 1) {
      begin_unit(keys_of(client, {"FAA", "REC"}, {}, {}));
      debt("FAA");
      debt("FAA");
      saving("");
      const Clock::time_point began = Clock::now();
      const std::string outcome = collect(receipt_of_open_debts(client));
      saved("receipt", began, outcome == "collected" ? "stored" : outcome);
    } else {
      begin_unit(keys_of(client, {"FAA", "NCA", "APL"}, {}, {}));
      debt("FAA");
      const int credit = debt("NCA");
      fill_in_application(client, context().sql.value<std::string>(
                                      "select descripcion from clientes_ctacte where id_trans = ?", credit));
      if (!accept("application", "")) tidy_up();
    }
  });
}

// Lists of prices of its own, generated again and again from the general list.
TEST_F(Day, GeneratesPriceLists) {
  const int list = Value(os::environment("LIST")).integer();
  work([&](int turn) {
    Texts keys;
    for (const char* product : {"ADH-25", "MAN-01", "MOT-05", "TOR-10"})
      keys.push_back(concat("price:", list, ":", product));
    begin_unit(keys);
    saving("");
    const Clock::time_point began = Clock::now();
    saved("price-list", began, generate_price_list(1, list, turn % 2 ? "1.1" : "1.2"));
    tidy_up();
  });
}

// Approves its two shared quotes, and orders one unit of each of their open lines, order after order.
TEST_F(Day, OrdersQuotes) {
  const Texts quotes = split(os::environment("QUOTES"), ',');
  std::vector<int> sources;
  for (const std::string& quote : quotes) sources.push_back(std::stoi(quote));
  bool approved = false;
  work([&](int turn) {
    if (!approved) {
      begin_unit(keys_of(customer(), {}, sources, {}));
      approve_quotes(quotes);
      approved = true;
    }
    begin_unit(keys_of(customer(), {"PED"}, sources, {}));
    const std::string observation = concat(number, "/", turn);
    if (!fill_in_order_of_quotes(quotes, observation)) throw std::runtime_error("nothing to order");
    if (!accept("order", observation)) order_of_quotes_was_stored();
    tidy_up();
  });
}

}  // namespace
}  // namespace zelvor::testing
