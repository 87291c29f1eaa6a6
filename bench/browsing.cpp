#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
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
// small company's last ones start with 1 and the large one's with 9. The fields of "Por DP." and "Por Destinatario"
// match anywhere in a text, and are left out.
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
      {"Por Nro.Cbte.Externo", "", {}, "E5", "?CBT:CBTE_NRO_EXTERNO"},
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
      {"Por Nro.Cbte.Externo", "", {}, "E5", "?CBT:CBTE_NRO_EXTERNO"},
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

// The quotes and the billing orders: the history has none, so each company has only the 60 that the tour adds to both,
// numbered from 1, among its other vouchers.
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

// A user who goes through every tab of a browse, and the times of each step.
class Tour {
 public:
  using Tabs = std::vector<TabVisit> (*)(int vouchers);

  Tour(const Company& company, void (*browse)(suite::Context&), Tabs tabs)
      : workstation_(company),
        browse_(browse),
        tabs_(tabs(company.connect().value<int>("select max(id_trans) from cbtes"))) {}

  void take() {
    place_ = "the window";
    step("open", [this] { workstation_.start(browse_); });
    for (const TabVisit& tab : tabs_) visit(tab);
    // The window opens on the tab that it was left on.
    user_.tab(tabs_.front().caption);
    user_.close();
    workstation_.expect_no_window();
  }

  const Steps& steps() const { return times_; }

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

  void step(std::string_view name, const std::function<void()>& action) { note(name, milliseconds(action)); }

  // The slowest of the keys counts.
  void press(std::string_view name, const std::vector<ui::Key>& keys) {
    double slowest = 0;
    for (const ui::Key& key : keys) slowest = std::max(slowest, milliseconds([&] { user_.key(key); }));
    note(name, slowest);
  }

  // With BENCH_TRACE set, each step is told with what it cost the engine, after the statements that it ran.
  void note(std::string_view name, double time) {
    const std::string named = concat(name, " in ", place_);
    times_[named].push_back(time);
    if (std::getenv("BENCH_TRACE")) {
      progress(fmt::format("{}: {:.0f} rows read, {:.0f} page fetches so far, {:.1f} ms", named,
                           static_cast<double>(rows_read_so_far()), static_cast<double>(page_fetches_so_far()), time));
    }
  }

  Workstation workstation_;
  void (*browse_)(suite::Context&);
  testing::ScriptedUser& user_ = workstation_.user;
  std::vector<TabVisit> tabs_;
  std::string place_;
  Steps times_;
};

std::string peak_file(const std::string& database) { return database + ".peak"; }

// The page cache is the driver's, the same for every database.
double peak_megabytes(const Company& company) {
  if (os::run({"/proc/self/exe", {browse_alone_option, company.file()}}) != 0) throw Error("The browsing failed");
  return std::stod(os::read_file(peak_file(company.file()))) / 1024;
}

// Vouchers that give a customer's lists in the small company some pages, as those of the large company have many: 60
// of the type for that customer, of today, in that state, sent to either of its branches, with the customer as their
// group's head and amounts spread as the others', so that each tab pages through as many rows in both companies. They
// have the texts of the history's vouchers too (cost centre, external number, customer's order, notes, addressee): the
// tabs ordered by a text walk the vouchers of every kind there, and without them the small company's 60 would all sit
// at the empty text, where a page of the tab's kind reads next to nothing.
struct Pages {
  std::string_view type;
  int lines = 0;
  int state = 0;
  int customer = heaviest_customer;
};

void add_pages(const Company& company, const Pages& pages) {
  db::Sql sql = company.connect();
  db::Transaction transaction(sql);
  const int last = sql.value<int>("select max(id_trans) from transacciones");
  sql.rows("select id from bench_add_pending(?, 60, ?)", std::string(pages.type), pages.lines);
  sql.execute(
      "update cbtes set id_cliente = ?, id_estado_cbte = ?, suc_destina = 1 + mod(id_trans, 2), id_cliente_ref = ?,"
      " fecha = current_date, imp_total = 121 * (1 + mod(id_trans * 31, 997)) where id_trans > ?",
      pages.customer, pages.state, pages.customer, last);
  sql.execute("execute procedure bench_give_texts(?)", last);
  transaction.commit();
}

// The step that grew most from the small company to the large.
Ratio tour_growth(const Companies& companies, void (*browse)(suite::Context&), Tour::Tabs tabs,
                  const std::vector<Pages>& pages) {
  constexpr int repetitions = 7;
  const Company small = companies.small();
  const Company large = companies.large();
  for (const Pages& some : pages) {
    add_pages(small, some);
    // A type that the history has none of: the large company gets the same pages, once.
    if (large.connect().rows("select first 1 1 from cbtes where id_tipo_cbte = ?", std::string(some.type)).empty()) {
      add_pages(large, some);
    }
  }
  Tour in_large(large, browse, tabs);
  Tour in_small(small, browse, tabs);
  for (int i = 0; i < repetitions; ++i) {
    in_large.take();
    in_small.take();
  }
  return grown_most(in_large.steps(), in_small.steps(), shortest_step);
}

}  // namespace

// Pending invoices of the heaviest customer, and of a customer of Buenos Aires for the pending ones by province.
Ratio browse_growth(const Companies& companies) {
  constexpr int of_buenos_aires = 8;
  return tour_growth(companies, sales::facturas, invoice_tabs,
                     {Pages{"FAA", 2, 1}, Pages{"FAA", 2, 1, of_buenos_aires}});
}

Ratio orders_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::pedidos, order_tabs, {Pages{"PED", 2, 1}});
}

Ratio notes_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::remitos, note_tabs, {Pages{"REM", 2, 1}});
}

Ratio receipts_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::recibos, receipt_tabs, {Pages{"REC", 0, 2}});
}

Ratio quotes_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::presupuestos, quote_tabs, {Pages{"PRE", 2, 1}});
}

Ratio billing_orders_browse_growth(const Companies& companies) {
  return tour_growth(companies, sales::ordenes_facturacion, billing_order_tabs, {Pages{"OFA", 2, 1}});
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
