#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine_counts.h"
#include "figures.h"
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
// list steps to that row instead of locating: a tab by transaction is given 0, which starts no transaction, as the
// small company's last ones start with 2 and the large one's with 9. The fields of "Por DP." and "Por Destinatario"
// match anywhere in a text, and are left out. The external numbers are sought by their letter alone: the small
// company's that start with more hold fewer vouchers of a kind than the pages that the tour turns.
std::vector<TabVisit> invoice_tabs(int vouchers) {
  return {
      {"1 - Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"2 - Por Número", "", {}, concat(vouchers / 5), "?CBT:COMPROBANTE_NRO"},
      {"3 - Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "1"},
      {"4 - Por Estado", "?BUTTON9", {"Pendiente"}, "9"},
      {"4 - Por Estado", "?BUTTON9", {"Cumplido"}, "9"},
      {"5 - Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"6 - Por Tipo", "?ELEGIRTIPO", {"FAA"}, "0"},
      {"7 - Por Suc/Cliente", "?BUTTON19", {"Ferretería del Sur", "Casa Quilmes"}, "9"},
      {"8 - Por Importe", "", {}, "5000", "?CBT:IMP_TOTAL"},
      {"9 - Por DP. 1", "", {}, "O"},
      {"V - Por DP. 2", "", {}, "R"},
      {"X - Por Centro de Costos", "?BUTTON22", {"COM"}, "9"},
      {"Y - Por Provincia (Solo Pendientes)", "?PCIAS:ELEGIR", {"Buenos Aires"}, "1"},
      {"Z - Por Destinatario", "", {}, "R"},
      {"R - Por Referencia", "?ELEGIR:CLIREF", {"Ferretería del Sur"}, "9"},
      {"Por Nro.Cbte.Externo", "", {}, "E", "?CBT:CBTE_NRO_EXTERNO"},
  };
}

// The same for the orders, one voucher in ten. Customer 2 heads a group, and has its orders sent to two branches.
std::vector<TabVisit> order_tabs(int vouchers) {
  return {
      {"Por Número", "", {}, concat(vouchers / 50), "?CBT:COMPROBANTE_NRO"},
      {"Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "1"},
      {"Por Estado", "?CBTES_ESTADOS:ELEGIR", {"Pendiente"}, "9"},
      {"Por Estado", "?CBTES_ESTADOS:ELEGIR", {"Cumplido"}, "9"},
      {"Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"Por DP.1", "", {}, "O"},
      {"Por DP. 2", "", {}, "R"},
      {"Por Vendedor", "?SELECCIONVENDEDOR", {"Carla Benítez"}, "9"},
      {"Por Sucursal", "?BUTTON19", {"Ferretería del Sur", "Casa Quilmes"}, "9"},
      {"Por Centro de Costos", "?ELEGIRCENTRO", {"COM"}, "9"},
      {"Por Referencia", "?CALLLOOKUP:REFERENCIACLIENTE", {"Ferretería del Sur"}, "9"},
      {"Por Referencia Cbte.", "?ELEGIR:CLIREF", {"Ferretería del Sur"}, "9"},
      {"Por Nro.Cbte.Externo", "", {}, "E", "?CBT:CBTE_NRO_EXTERNO"},
      {"Por Tipo Cbte.", "?ELEGIRTIPO", {"PED"}, "0"},
  };
}

// The same for the delivery notes, one voucher in five.
std::vector<TabVisit> note_tabs(int vouchers) {
  return {
      {"1) Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"2) Por Número", "", {}, concat(vouchers / 10), "?CBT:COMPROBANTE_NRO"},
      {"3) Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "9"},
      {"4) Por Estado", "?BUTTON9", {"Pendiente"}, "9"},
      {"4) Por Estado", "?BUTTON9", {"Cumplido"}, "9"},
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
      {"Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "9"},
      {"Por Estado", "?CBTES_ESTADOS:ELEGIR", {"Cumplido"}, "9"},
      {"Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"Por Cobrador/Vendedor", "?BUTTON11", {"Carla Benítez"}, "9"},
  };
}

// The quotes and the billing orders: the history has none, so each company has only the 60 that the tour adds to both
// (add_absent_kind), numbered from 1, among its other vouchers.
std::vector<TabVisit> quote_tabs(int vouchers) {
  return {
      {"Por Número", "", {}, "30", "?CBT:COMPROBANTE_NRO"},
      {"Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "9"},
      {"Por Estado", "?CBTES_ESTADOS:ELEGIR", {"Pendiente"}, "9"},
      {"Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"Por Transacción", "", {}, concat(vouchers / 2), "?CBT:ID_TRANS"},
      {"Por DP.1", "", {}, "O"},
      {"Por DP. 2", "", {}, "R"},
      {"Por Centro Costos", "?BUTTON9", {"COM"}, "9"},
      {"Por Cliente Ref.Cbte.", "?ELEGIR:CLIREF", {"Ferretería del Sur"}, "9"},
  };
}

std::vector<TabVisit> billing_order_tabs(int vouchers) {
  return {
      {"Por Número", "", {}, "30", "?CBT:COMPROBANTE_NRO"},
      {"Por Fecha", "", {}, show(today() - 900, "d6"), "?CBT:FECHA_D"},
      {"Por Cliente", "?CLIENTES:ELEGIR", {"Ferretería del Sur"}, "9"},
      {"Por Estado", "?ELEGIRESTADO", {"Pendiente"}, "9"},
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

// A user who goes through every tab of a browse, and the times of each step.
class Tour {
 public:
  using Tabs = std::vector<TabVisit> (*)(int vouchers);

  Tour(const Company& company, void (*browse)(suite::Context&), Tabs tabs)
      : workstation_(company),
        watch_(company.file()),
        name_(std::filesystem::path(company.file()).filename().string()),
        browse_(browse),
        tabs_(tabs(company.connect().value<int>("select max(id_trans) from cbtes"))) {}

  // Tells what the engine did for the whole tour.
  void take() {
    const EngineTotals before = watch_.totals();
    place_ = "the window";
    step("open", [this] { workstation_.start(browse_); });
    for (const TabVisit& tab : tabs_) visit(tab);
    // The window opens on the tab that it was left on.
    user_.tab(tabs_.front().caption);
    user_.close();
    workstation_.expect_no_window();
    progress(fmt::format("A tour of {}: {}", name_, describe(watch_.totals() - before)));
  }

  const Steps& steps() const { return times_; }
  // What each step cost the engine the last time it was taken.
  const std::map<std::string, Cost>& costs() const { return costs_; }

 private:
  void visit(const TabVisit& tab) {
    place_ = concat("tab ", tab.caption, tab.picks.empty() ? "" : " of " + tab.picks.back());
    step("open", [&] { user_.tab(tab.caption); });
    if (!tab.button.empty()) pick_range(tab);
    if (user_.rows(list).empty()) throw Error("There are no rows in " + place_);

    user_.focus(list);
    // The first key of each pair only goes to the edge of the page.
    press("page down", {keys::page_down, keys::page_down});
    press("end", {keys::end});
    press("page up", {keys::page_up, keys::page_up});
    if (tab.field.empty()) {
      press("locate", {ui::Key{static_cast<char32_t>(tab.sought.front())}});
    } else {
      user_.fill(tab.field, tab.sought);
      press("locate", {keys::tab});
      user_.focus(list);
    }
    if (user_.screen.beeps() > 0) throw Error("What was sought was refused in " + place_);
    press("page down after locate", {keys::page_down, keys::page_down});
    press("page up after locate", {keys::page_up, keys::page_up, keys::page_up});
  }

  void pick_range(const TabVisit& tab) {
    user_.press(tab.button);
    for (const std::string& row : tab.picks) {
      const ui::WindowState picker = user_.window();
      user_.select_row(std::ranges::find(picker.controls, ui::Kind::list, &ui::ControlState::kind)->name, row);
      &row == &tab.picks.back() ? press("pick the range", {keys::enter}) : user_.key(keys::enter);
    }
  }

  // The pages read from the file are counted only where each step is told: a look at the monitoring tables waits for
  // every connection to the database.
  Cost so_far() {
    return {rows_read_so_far(), page_fetches_so_far(), std::getenv("BENCH_TRACE") ? watch_.totals().page_reads : 0};
  }

  void step(std::string_view name, const std::function<void()>& action) {
    const Cost before = so_far();
    const double time = milliseconds(action);
    note(name, time, so_far() - before);
  }

  // The slowest of the keys counts, and what they all cost.
  void press(std::string_view name, const std::vector<ui::Key>& keys) {
    const Cost before = so_far();
    double slowest = 0;
    for (const ui::Key& key : keys) slowest = std::max(slowest, milliseconds([&] { user_.key(key); }));
    note(name, slowest, so_far() - before);
  }

  // With BENCH_TRACE set, each step is told with what it cost the engine, after the statements that it ran.
  void note(std::string_view name, double time, const Cost& cost) {
    const std::string named = concat(name, " in ", place_);
    times_[named].push_back(time);
    costs_[named] = cost;
    if (std::getenv("BENCH_TRACE")) {
      progress(fmt::format("{}: {} rows read, {} page fetches, {} pages read, {:.1f} ms", named, cost.rows,
                           cost.fetches, cost.reads, time));
    }
  }

  Workstation workstation_;
  EngineWatch watch_;
  std::string name_;
  void (*browse_)(suite::Context&);
  testing::ScriptedUser& user_ = workstation_.user;
  std::vector<TabVisit> tabs_;
  std::string place_;
  Steps times_;
  std::map<std::string, Cost> costs_;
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

void add_trade(const Company& company) {
  db::Sql sql = company.connect();
  db::Transaction transaction(sql);
  const int last = sql.value<int>("select max(id_trans) from transacciones");
  sql.rows("select id from bench_add_trade(?, ?, ?, ?)", added_vouchers, heaviest_customer, of_the_group,
           of_another_province);
  sql.execute(
      "update cbtes c set suc_destina = iif(id_cliente = ?, 1 + mod(id_trans, 2), 0),"
      " id_cliente_ref = (select k.id_cliente_ref from clientes k where k.id_cliente = c.id_cliente),"
      " id_vendedor = (select k.id_vendedor from clientes k where k.id_cliente = c.id_cliente),"
      " imp_total = 121 * (1 + mod(id_trans * 31, 997)) where id_trans > ?",
      heaviest_customer, last);
  sql.execute("execute procedure bench_give_texts(?)", last);
  transaction.commit();
}

// A kind that the history has none of: each company gets the same 60, of today and pending, of the heaviest customer
// and sent to either of its branches, with the history's texts. Once: a company kept from an earlier run has them.
void add_absent_kind(const Company& company, std::string_view type) {
  db::Sql sql = company.connect();
  if (!sql.rows("select first 1 1 from cbtes where id_tipo_cbte = ?", std::string(type)).empty()) return;
  db::Transaction transaction(sql);
  const int last = sql.value<int>("select max(id_trans) from transacciones");
  sql.rows("select id from bench_add_pending(?, 60, 2)", std::string(type));
  sql.execute(
      "update cbtes set id_cliente = ?, id_cliente_ref = ?, suc_destina = 1 + mod(id_trans, 2),"
      " imp_total = 121 * (1 + mod(id_trans * 31, 997)) where id_trans > ?",
      heaviest_customer, heaviest_customer, last);
  sql.execute("execute procedure bench_give_texts(?)", last);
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

// The step that grew most from the small company to the large.
Ratio tour_growth(const Companies& companies, void (*browse)(suite::Context&), Tour::Tabs tabs,
                  std::string_view absent_kind = {}) {
  constexpr int repetitions = 7;
  const Company small = companies.small();
  const Company large = companies.large();
  add_trade(small);
  if (!absent_kind.empty()) {
    add_absent_kind(small, absent_kind);
    add_absent_kind(large, absent_kind);
  }
  Tour in_large(large, browse, tabs);
  Tour in_small(small, browse, tabs);
  for (int i = 0; i < repetitions; ++i) {
    in_large.take();
    in_small.take();
  }
  tell_unlike(in_large.costs(), in_small.costs());
  return grown_most(in_large.steps(), in_small.steps(), shortest_step);
}

}  // namespace

Ratio browse_growth(const Companies& companies) { return tour_growth(companies, sales::facturas, invoice_tabs); }

Ratio orders_browse_growth(const Companies& companies) { return tour_growth(companies, sales::pedidos, order_tabs); }

Ratio notes_browse_growth(const Companies& companies) { return tour_growth(companies, sales::remitos, note_tabs); }

Ratio receipts_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::recibos, receipt_tabs);
}

Ratio quotes_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::presupuestos, quote_tabs, "PRE");
}

Ratio billing_orders_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::ordenes_facturacion, billing_order_tabs, "OFA");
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
