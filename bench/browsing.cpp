#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine_counts.h"
#include "figures.h"
#include "in_turns.h"
#include "runtime/concat.h"
#include "runtime/os.h"
#include "runtime/picture.h"
#include "sales/billing_orders/billing_orders_browse.h"
#include "sales/delivery_notes/delivery_note_browse.h"
#include "sales/invoice_admin/invoice_browse.h"
#include "sales/orders/orders_browse.h"
#include "sales/quotes/quotes_browse.h"
#include "sales/receivables/receipts_browse.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

namespace keys = ui::keys;

constexpr const char* list = "?BROWSE:1";
// In ms: steps quicker than this in the small company are left out of the growth.
constexpr double shortest_step = 2;

struct TabVisit {
  std::string caption;
  // The button that gives the tab its range, and the row to pick in each list that it opens.
  std::string button;
  std::vector<std::string> picks;
  // What to locate, typed into that field or else into the list.
  std::string sought;
  std::string field;
};

// A search field gets a value from the middle of either company. A list takes one character: a digit is a number, or
// a day of this month. Where the selected row's value starts with the character typed and so does the next row's, the
// list steps to that row instead of locating: a tab ordered by transaction within its range is given 0, which starts
// no transaction, as the small company's last ones start with 2 and the large one's with 9. With 9 the large company
// stepped one row near the end of the list, and its page down after that met the quotes and billing orders where the
// list ends, where the small one located its first rows and paged among its trade. The fields of "Por DP." and "Por
// Destinatario" match anywhere in a text, and are left out. The external numbers are sought by their letter alone: the
// small company's that start with more hold fewer vouchers of a kind than the pages that the tour turns.
std::vector<TabVisit> invoice_tabs(int vouchers) {
  return {
      {"1 - Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"2 - Por Número", "", {}, concat(vouchers / 5), "?CBT:COMPROBANTE_NRO"},
      {"3 - Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "1"},
      {"4 - Por Estado", "?BUTTON9", {"Pendiente"}, "0"},
      {"4 - Por Estado", "?BUTTON9", {"Cumplido"}, "0"},
      {"5 - Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"6 - Por Tipo", "?ELEGIRTIPO", {"FAA"}, "0"},
      {"7 - Por Suc/Cliente", "?BUTTON19", {"Ferretería del Sur", "Casa Quilmes"}, "0"},
      {"8 - Por Importe", "", {}, "5000", "?CBT:IMP_TOTAL"},
      {"9 - Por DP. 1", "", {}, "O"},
      {"V - Por DP. 2", "", {}, "R"},
      {"X - Por Centro de Costos", "?BUTTON22", {"COM"}, "0"},
      {"Y - Por Provincia (Solo Pendientes)", "?PCIAS:ELEGIR", {"Buenos Aires"}, "1"},
      {"Z - Por Destinatario", "", {}, "R"},
      {"R - Por Referencia", "?ELEGIR:CLIREF", {"Ferretería del Sur"}, "0"},
      {"Por Nro.Cbte.Externo", "", {}, "E", "?CBT:CBTE_NRO_EXTERNO"},
  };
}

// The same for the orders, one voucher in ten. Customer 2 heads a group, and has its orders sent to two branches.
std::vector<TabVisit> order_tabs(int vouchers) {
  return {
      {"Por Número", "", {}, concat(vouchers / 50), "?CBT:COMPROBANTE_NRO"},
      {"Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "1"},
      {"Por Estado", "?CBTES_ESTADOS:ELEGIR", {"Pendiente"}, "0"},
      {"Por Estado", "?CBTES_ESTADOS:ELEGIR", {"Cumplido"}, "0"},
      {"Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"Por DP.1", "", {}, "O"},
      {"Por DP. 2", "", {}, "R"},
      {"Por Vendedor", "?SELECCIONVENDEDOR", {"Carla Benítez"}, "0"},
      {"Por Sucursal", "?BUTTON19", {"Ferretería del Sur", "Casa Quilmes"}, "0"},
      {"Por Centro de Costos", "?ELEGIRCENTRO", {"COM"}, "0"},
      {"Por Referencia", "?CALLLOOKUP:REFERENCIACLIENTE", {"Ferretería del Sur"}, "0"},
      {"Por Referencia Cbte.", "?ELEGIR:CLIREF", {"Ferretería del Sur"}, "0"},
      {"Por Nro.Cbte.Externo", "", {}, "E", "?CBT:CBTE_NRO_EXTERNO"},
      {"Por Tipo Cbte.", "?ELEGIRTIPO", {"PED"}, "0"},
  };
}

// The same for the delivery notes, one voucher in five.
std::vector<TabVisit> note_tabs(int vouchers) {
  return {
      {"1) Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"2) Por Número", "", {}, concat(vouchers / 10), "?CBT:COMPROBANTE_NRO"},
      {"3) Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "0"},
      {"4) Por Estado", "?BUTTON9", {"Pendiente"}, "0"},
      {"4) Por Estado", "?BUTTON9", {"Cumplido"}, "0"},
      {"5) Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"6) Por DP. 1", "", {}, "O"},
      {"7) Por DP. 2", "", {}, "R"},
  };
}

// The same for the receipts, three vouchers in twenty.
std::vector<TabVisit> receipt_tabs(int vouchers) {
  return {
      {"Por Número", "", {}, concat(vouchers / 14), "?CBT:COMPROBANTE_NRO"},
      {"Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "0"},
      {"Por Estado", "?CBTES_ESTADOS:ELEGIR", {"Cumplido"}, "0"},
      {"Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"Por Cobrador/Vendedor", "?BUTTON11", {"Carla Benítez"}, "0"},
  };
}

// The quotes and the billing orders: the history has none, so each company has only the 60 that the tour adds to both
// (add_absent_kind), numbered from 1, among its other vouchers.
std::vector<TabVisit> quote_tabs(int vouchers) {
  return {
      {"Por Número", "", {}, "30", "?CBT:COMPROBANTE_NRO"},
      {"Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "0"},
      {"Por Estado", "?CBTES_ESTADOS:ELEGIR", {"Pendiente"}, "0"},
      {"Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"Por DP.1", "", {}, "O"},
      {"Por DP. 2", "", {}, "R"},
      {"Por Centro Costos", "?BUTTON9", {"COM"}, "0"},
      {"Por Cliente Ref.Cbte.", "?ELEGIR:CLIREF", {"Ferretería del Sur"}, "0"},
  };
}

std::vector<TabVisit> billing_order_tabs(int vouchers) {
  return {
      {"Por Número", "", {}, "30", "?CBT:COMPROBANTE_NRO"},
      {"Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "0"},
      {"Por Estado", "?ELEGIRESTADO", {"Pendiente"}, "0"},
      {"Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"Por DP.1", "", {}, "O"},
      {"Por DP. 2", "", {}, "R"},
  };
}

// The rows that the engine read, the pages that it fetched from the connections' caches, and those of them that it
// read from the file.
struct Cost {
  std::int64_t rows = 0;
  std::int64_t fetches = 0;
  std::int64_t reads = 0;

  Cost operator-(const Cost& earlier) const {
    return {rows - earlier.rows, fetches - earlier.fetches, reads - earlier.reads};
  }
};

std::string peak_file(const std::string& database) { return database + ".peak"; }

// The page cache is the driver's, the same for every database.
double peak_megabytes(const Company& company) {
  if (os::run({"/proc/self/exe", {browse_alone_option, company.file()}}) != 0) throw Error("The browsing failed");
  return std::stod(os::read_file(peak_file(company.file()))) / 1024;
}

// The large company's lists by a customer, its branch, its group, the pending state or a province are each some
// pages of a steady mix: one voucher in ten is an order, one in five a delivery note, and the pending invoices of
// Buenos Aires are some three in ten of the pending vouchers, each kind spread among the others. The small company's
// history is too short to fill a page of them, so it is given the last two months of trade of three customers, in
// the history's mix of kinds and states: the heaviest customer (either of its branches), one of its group, and one
// of another province, in turns. Each tab then walks as many rows for a page in both companies; a cluster of one kind
// would read one row for each shown where the large company reads ten. They have the texts, seller and group of the
// history's vouchers too, and amounts spread as theirs.
constexpr int added_vouchers = 1800;
constexpr int of_the_group = 25;
constexpr int of_another_province = 6;

// The amount that the history gives the voucher of a transaction (bench_vouchers in trade.sql), for the vouchers added
// after it: so that the highest amounts are the history's mix of kinds in both companies, and the list by amount ends
// alike in both. Amounts of their own, above the history's, would have the large company's list end in the quotes and
// billing orders alone and the small one's in its added trade.
constexpr const char* history_amount =
    "imp_total = 1.21 * (1 + mod(id_trans, 3)) * (1 + mod(id_trans, 7)) * (100 + mod(id_trans * 31, 997))";

void add_trade(const Company& company) {
  db::Sql sql = company.connect();
  db::Transaction transaction(sql);
  const int last = sql.value<int>("select max(id_trans) from transacciones");
  sql.rows("select id from bench_add_trade(?, ?, ?, ?)", added_vouchers, heaviest_customer, of_the_group,
           of_another_province);
  sql.execute(
      fmt::format("update cbtes c set suc_destina = iif(id_cliente = ?, 1 + mod(id_trans, 2), 0),"
                  " id_cliente_ref = (select k.id_cliente_ref from clientes k where k.id_cliente = c.id_cliente),"
                  " id_vendedor = (select k.id_vendedor from clientes k where k.id_cliente = c.id_cliente), {}"
                  " where id_trans > ?",
                  history_amount),
      heaviest_customer, last);
  sql.execute("execute procedure bench_give_texts(?)", last);
  transaction.commit();
}

// A kind that the history has none of: each company gets the same 60, of today and pending, of the heaviest customer
// and sent to either of its branches, with the history's texts. Once: a company kept from an earlier run has them.
// Every tour adds both kinds to both companies, so that each list ends alike in both whichever tours ran before on
// the kept large company: the small one is copied afresh for each figure. A kept company whose vouchers of the kind
// were given amounts of their own by an earlier run is given the history's.
void add_absent_kind(const Company& company, std::string_view type) {
  db::Sql sql = company.connect();
  db::Transaction transaction(sql);
  if (!sql.rows("select first 1 1 from cbtes where id_tipo_cbte = ?", std::string(type)).empty()) {
    sql.execute(fmt::format("update cbtes set {} where id_tipo_cbte = ?", history_amount), std::string(type));
    transaction.commit();
    return;
  }
  const int last = sql.value<int>("select max(id_trans) from transacciones");
  sql.rows("select id from bench_add_pending(?, 60, 2)", std::string(type));
  sql.execute(fmt::format("update cbtes set id_cliente = ?, id_cliente_ref = ?, suc_destina = 1 + mod(id_trans, 2), {}"
                          " where id_trans > ?",
                          history_amount),
              heaviest_customer, heaviest_customer, last);
  sql.execute("execute procedure bench_give_texts(?)", last);
  transaction.commit();
}

// The vouchers that other figures save through the forms have no cost centre: neither their customer nor the branch
// has one. A kept large company holds those of every earlier run, where the small one, copied afresh for each figure,
// has none; and a tab by cost centre opens on the vouchers of none, before one is picked. There the large company read
// the 31 orders that an earlier run had saved, among the 48 rows that the list samples where it starts, and showed
// none of them, where the small one read nothing: a difference of the data, as more of them would be read no further
// than the sample. Each company's are given the cost centre that the history gives the voucher of their transaction,
// so that the tab opens alike in both.
void give_history_centres(const Company& company) {
  db::Sql sql = company.connect();
  db::Transaction transaction(sql);
  sql.execute(
      "update cbtes c set id_centro_costo = (select centro from bench_cbte_texts(c.id_trans))"
      " where id_centro_costo = ''");
  transaction.commit();
}

// A step is set against the same step in the other company to tell how it grew with the history alone: the steps
// that read more than a quarter more rows in one company than in the other are told. Below that the difference is
// the rows that each walk samples where it starts, with their joined rows, which the large company has more of.
void tell_unlike(const std::map<std::string, Cost>& large, const std::map<std::string, Cost>& small) {
  for (const auto& [step, cost] : large) {
    const auto other = small.find(step);
    if (other == small.end()) continue;
    const auto [fewer, more] = std::minmax(cost.rows, other->second.rows);
    if (more * 4 > fewer * 5 + 10) {
      progress(fmt::format(
          "Unlike: {}: {} / {} rows read, {} / {} page fetches{}", step, cost.rows, other->second.rows, cost.fetches,
          other->second.fetches,
          std::getenv("BENCH_TRACE") ? fmt::format(", {} / {} pages read", cost.reads, other->second.reads) : ""));
    }
  }
}

// A user who goes through every tab of a browse, in one company or in two in strict turns (InTurns): each step in one
// and right after in the other, so that a step's growth is the median of its turns' ratios.
class Tour {
 public:
  using Tabs = std::vector<TabVisit> (*)(int vouchers);

  Tour(const Company& company, void (*browse)(suite::Context&), Tabs tabs) : browse_(browse) {
    sides_.push_back(std::make_unique<Side>(company, tabs));
  }
  Tour(const Company& large, const Company& small, void (*browse)(suite::Context&), Tabs tabs)
      : browse_(browse), in_turns_(std::make_unique<InTurns>(large, small)) {
    sides_.push_back(std::make_unique<Side>(large, tabs));
    sides_.push_back(std::make_unique<Side>(small, tabs));
  }

  // Once, and tells what the engine did for the whole tour in each company. The workstations stay from one tour to
  // the next, their connections' caches with them.
  void take() {
    if (in_turns_) {
      if (!workstations_[0]) workstations_ = in_turns_->open([](Workstation&) {});
      for (std::size_t place = 0; place < workstations_.size(); ++place) {
        side(in_turns_->large(place)).workstation = workstations_.at(place).get();
      }
    } else if (!alone_) {
      alone_ = std::make_unique<Workstation>(sides_.front()->company);
      sides_.front()->workstation = alone_.get();
    }
    each([](Side& side) {
      side.before = side.watch.totals();
      side.place = "the window";
    });
    step("open", [this](Side& side) { side.workstation->start(browse_); });
    for (std::size_t tab = 0; tab < sides_.front()->tabs.size(); ++tab) visit(tab);
    each([](Side& side) {
      // The window opens on the tab that it was left on.
      side.user().tab(side.tabs.front().caption);
      side.user().close();
      side.workstation->expect_no_window();
      progress(fmt::format("A tour of {}: {}", side.name, describe(side.watch.totals() - side.before)));
    });
    if (in_turns_) in_turns_->next_turn(workstations_);
  }

  // The step that grew most from the small company to the large, after the steps that read unlike rows in the two.
  Ratio grown_most() const {
    tell_unlike(sides_.at(0)->costs, sides_.at(1)->costs);
    return in_turns_->grown_most(shortest_step);
  }

 private:
  struct Side {
    Side(const Company& of, Tabs visits)
        : company(of),
          watch(of.file()),
          name(std::filesystem::path(of.file()).filename().string()),
          tabs(visits(of.connect().value<int>("select max(id_trans) from cbtes"))) {}

    testing::ScriptedUser& user() const { return workstation->user; }

    const Company& company;
    EngineWatch watch;
    std::string name;
    // Alike in both companies but for what each seeks.
    std::vector<TabVisit> tabs;
    // What each step cost the engine the last time it was taken.
    std::map<std::string, Cost> costs;
    std::string place;
    EngineTotals before;
    Workstation* workstation = nullptr;
  };

  Side& side(bool large) const { return *sides_.at(large ? 0 : 1); }

  // Untimed, in each company.
  void each(const std::function<void(Side&)>& action) const {
    for (const auto& side : sides_) action(*side);
  }

  // Timed, in each company in the turn's order.
  void timed(std::string_view name, const std::function<double(Side&)>& action) {
    const auto take = [&](Side& side) {
      const Cost before = so_far(side);
      const double time = action(side);
      note(side, name, time, so_far(side) - before);
      return time;
    };
    if (!in_turns_) {
      take(*sides_.front());
      return;
    }
    // Every step is named alike in both companies: where it is sought differs.
    in_turns_->take_timed(concat(name, " in ", sides_.front()->place), workstations_,
                          [&](Workstation&, bool large) { return take(side(large)); });
  }

  void step(std::string_view name, const std::function<void(Side&)>& action) {
    timed(name, [&](Side& side) { return milliseconds([&] { action(side); }); });
  }

  // The slowest of the keys counts, and what they all cost.
  void press(std::string_view name, const std::function<std::vector<ui::Key>(const Side&)>& keys) {
    timed(name, [&](Side& side) {
      double slowest = 0;
      for (const ui::Key& key : keys(side)) slowest = std::max(slowest, milliseconds([&] { side.user().key(key); }));
      return slowest;
    });
  }
  void press(std::string_view name, const std::vector<ui::Key>& keys) {
    press(name, [&](const Side&) { return keys; });
  }

  void visit(std::size_t visit) {
    each([&](Side& side) {
      const TabVisit& tab = side.tabs.at(visit);
      side.place = concat("tab ", tab.caption, tab.picks.empty() ? "" : " of " + tab.picks.back());
    });
    step("open", [&](Side& side) { side.user().tab(side.tabs.at(visit).caption); });
    const TabVisit& tab = sides_.front()->tabs.at(visit);
    if (!tab.button.empty()) pick_range(visit);
    each([&](Side& side) {
      if (side.user().rows(list).empty()) throw Error("There are no rows in " + side.place);
      side.user().focus(list);
    });
    // The first key of each pair only goes to the edge of the page.
    press("page down", {keys::page_down, keys::page_down});
    press("end", {keys::end});
    press("page up", {keys::page_up, keys::page_up});
    if (tab.field.empty()) {
      press("locate", [&](const Side& side) {
        return std::vector<ui::Key>{ui::Key{static_cast<char32_t>(side.tabs.at(visit).sought.front())}};
      });
    } else {
      each([&](Side& side) { side.user().fill(tab.field, side.tabs.at(visit).sought); });
      press("locate", {keys::tab});
      each([](Side& side) { side.user().focus(list); });
    }
    each([](Side& side) {
      if (side.user().screen.beeps() > 0) throw Error("What was sought was refused in " + side.place);
    });
    press("page down after locate", {keys::page_down, keys::page_down});
    press("page up after locate", {keys::page_up, keys::page_up, keys::page_up});
  }

  void pick_range(std::size_t visit) {
    each([&](Side& side) { side.user().press(side.tabs.at(visit).button); });
    const std::vector<std::string>& picks = sides_.front()->tabs.at(visit).picks;
    for (const std::string& row : picks) {
      each([&](Side& side) {
        const ui::WindowState picker = side.user().window();
        side.user().select_row(std::ranges::find(picker.controls, ui::Kind::list, &ui::ControlState::kind)->name, row);
      });
      if (&row == &picks.back()) {
        press("pick the range", {keys::enter});
      } else {
        each([](Side& side) { side.user().key(keys::enter); });
      }
    }
  }

  // The pages read from the file are counted only where each step is told: a look at the monitoring tables waits for
  // every connection to the database.
  static Cost so_far(Side& side) {
    return {rows_read_so_far(), page_fetches_so_far(), std::getenv("BENCH_TRACE") ? side.watch.totals().page_reads : 0};
  }

  // With BENCH_TRACE set, each step is told with what it cost the engine, after the statements that it ran.
  static void note(Side& side, std::string_view name, double time, const Cost& cost) {
    const std::string named = concat(name, " in ", side.place);
    side.costs[named] = cost;
    if (std::getenv("BENCH_TRACE")) {
      progress(fmt::format("{}: {}: {} rows read, {} page fetches, {} pages read, {:.1f} ms", side.name, named,
                           cost.rows, cost.fetches, cost.reads, time));
    }
  }

  void (*browse_)(suite::Context&);
  std::vector<std::unique_ptr<Side>> sides_;
  std::unique_ptr<InTurns> in_turns_;
  // In the order of the turn that is being taken.
  InTurns::Workstations workstations_;
  std::unique_ptr<Workstation> alone_;
};

// The step that grew most from the small company to the large.
Ratio tour_growth(const Companies& companies, void (*browse)(suite::Context&), Tour::Tabs tabs) {
  constexpr int repetitions = 15;
  const Company small = companies.small();
  const Company large = companies.large();
  add_trade(small);
  give_history_centres(small);
  give_history_centres(large);
  for (const std::string_view absent_kind : {"PRE", "OFA"}) {
    add_absent_kind(small, absent_kind);
    add_absent_kind(large, absent_kind);
  }
  Tour tour(large, small, browse, tabs);
  for (int i = 0; i < repetitions; ++i) tour.take();
  return tour.grown_most();
}

}  // namespace

Ratio browse_growth(const Companies& companies) { return tour_growth(companies, sales::facturas, invoice_tabs); }

Ratio orders_browse_growth(const Companies& companies) { return tour_growth(companies, sales::pedidos, order_tabs); }

Ratio notes_browse_growth(const Companies& companies) { return tour_growth(companies, sales::remitos, note_tabs); }

Ratio receipts_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::recibos, receipt_tabs);
}

Ratio quotes_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::presupuestos, quote_tabs);
}

Ratio billing_orders_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::ordenes_facturacion, billing_order_tabs);
}

Ratio memory_growth(const Companies& companies) {
  const Company large = companies.large();
  const Company small = companies.small();
  return compare(3, {"in the large company", [&] { return peak_megabytes(large); }, "MB"},
                 {"in the small one", [&] { return peak_megabytes(small); }, "MB"});
}

void browse_alone(const std::string& database) {
  Tour(Company(database), sales::facturas, invoice_tabs).take();
  constexpr std::string_view peak = "VmHWM:";
  const std::string status = os::read_file("/proc/self/status");
  os::write_file(peak_file(database), status.substr(status.find(peak) + peak.size()));
}

}  // namespace zelvor::bench
