#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine_counts.h"
#include "figures.h"
#include "floor.h"
#include "in_turns.h"
#include "lists.h"
#include "runtime/concat.h"
#include "sales/invoice_form/invoice_form.h"
#include "sales/pos/pos_form.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

constexpr int items_of_a_sale = 20;

std::string product(int n) { return concat("P000", 100 + n * 89 % 900); }

// A cashier at the point of sale, selling on "Factura B" to the final consumer, or with a customer on "Factura A" to
// that customer, whom the counter then asks for when each sale opens.
class Cashier {
 public:
  explicit Cashier(const Company& company, std::string customer = {})
      : workstation_(sells_at_the_counter(company)),
        sql_(company.connect()),
        watch_(company.file()),
        customer_(std::move(customer)) {
    if (!customer_.empty()) {
      asks_.emplace(company, "ID_Cliente_POS", 0);
      type_.emplace(company, "CBTE_FACT_RAPIDA", "FAA");
    }
  }

  // Scans the sale's items, and answers the time of each from its Enter to its line in the list.
  std::vector<double> scan_sale() {
    workstation_.start([](suite::Context& context) { sales::open_sale(context, suite::InsertRecord); });
    if (!customer_.empty()) {
      user_.pick(customer_);
      if (user_.title().find("Sucursal") != std::string::npos) user_.key(ui::keys::enter);
    }
    std::vector<double> times;
    for (int item = 0; item < items_of_a_sale; ++item) {
      user_.fill("?LOC:CODIGOBARRA", product(scanned_++));
      times.push_back(milliseconds([this] { user_.key(ui::keys::enter); }));
    }
    if (std::ssize(user_.rows("?ITEMSPOS")) != items_of_a_sale) throw Error("A scan was lost");
    return times;
  }

  // Answers the time from F8 until the sale is stored and the form has closed.
  double sell_in_cash() {
    scan_sale();
    const auto save = [this] {
      user_.key(ui::keys::f(8));
      user_.press("?OK");
    };
    double time = 0;
    written_ = written_by(watch_,
                          [&] { time = told_as_.empty() ? milliseconds(save) : counted(told_as_, save).milliseconds; });
    workstation_.expect_no_window();
    if (sql_.value<int>("select count(*) from cbtes_items where id_trans = ?", newest_voucher(sql_)) !=
        items_of_a_sale) {
      throw Error("The sale was not stored");
    }
    return time;
  }

  // Answers the time of each line typed in the invoice form, from "Agregar" to its line in the grid.
  std::vector<double> type_invoice_lines(int lines) {
    workstation_.start([](suite::Context& context) {
      sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Fac_Remitos_Form);
    });
    user_.pick("Corralón Norte");
    user_.pick("FAA");
    std::vector<double> times;
    for (int line = 0; line < lines; ++line) {
      const std::string code = product(typed_++);
      times.push_back(milliseconds([&] {
        user_.press("?AGREGAR");
        user_.type("?CBTI:ID_PRODUCTO", code);
        user_.type("?CBTI:CANTIDAD", "1");
        user_.press("?OK");
      }));
    }
    user_.press("?CANCEL");
    if (user_.has_message()) user_.answer("No");
    return times;
  }

  // The saves are told in the progress with what the engine did for them, under that name.
  void tell_saves(std::string name) { told_as_ = std::move(name); }

  // What the engine wrote for the last sale, from F8 on.
  const Written& written() const { return written_; }

 private:
  static const Company& sells_at_the_counter(const Company& company) {
    company.connect().execute("update xparametros set valor_string = 'FAB' where idparametro = 'CBTE_FACT_RAPIDA'");
    return company;
  }

  Workstation workstation_;
  testing::ScriptedUser& user_ = workstation_.user;
  db::Sql sql_;
  EngineWatch watch_;
  Written written_;
  std::string customer_;
  std::string told_as_;
  std::optional<Parameter> asks_;
  std::optional<Parameter> type_;
  int scanned_ = 0;
  int typed_ = 0;
};

// Each turn is a sale's scans and then the lines typed right after it.
struct ScanTurn {
  std::vector<double> scans;
  std::vector<double> typed_lines;
};

std::vector<ScanTurn> scan_turns(const Companies& companies) {
  constexpr int sales = 10;
  const Company company = companies.small();
  Cashier cashier(company);
  std::vector<ScanTurn> turns;
  for (int sale = 0; sale < sales; ++sale) {
    ScanTurn& turn = turns.emplace_back();
    turn.scans = cashier.scan_sale();
    turn.typed_lines = cashier.type_invoice_lines(items_of_a_sale / 4);
  }
  return turns;
}

}  // namespace

Ratio pos_sale_vs_floor(const Companies& companies) {
  const Company company = companies.small();
  Cashier cashier(company);
  // Each in a copy of its own, as the invoice's (invoicing.cpp); the sale where no triggers keep sums is not audited.
  Cashier cashier_without_sums(companies.small_without_sums("small-saving-without-sums"));
  Floor floor(company, lists::pos_sale(), companies.small_beside("small-floor"));
  Floor without_sums(company, lists::pos_sale(), companies.small_without_sums());
  const Trial saved_without_sums{"to save without sums", [&] { return cashier_without_sums.sell_in_cash(); }};
  const Ratio ratio = against_floor(
      15, {"to save a sale of 20 items in cash", [&] { return cashier.sell_in_cash(); }},
      [&] { return cashier.written(); }, floor, 1, &without_sums, &saved_without_sums);
  company.audit();
  return ratio;
}

// In strict turns, as the other saves' growth: a sale in one company and right after in the other.
Ratio pos_sale_growth(const Companies& companies) {
  const Company large = companies.large();
  const Company small = companies.small();
  Cashier in_large(large, heaviest_name);
  Cashier in_small(small, heaviest_name);
  in_large.tell_saves("saving in the large company");
  in_small.tell_saves("saving in the small one");
  InTurns in_turns(large, small);
  in_turns.take_turns(15, "the sale",
                      [&](bool in_the_large) { return (in_the_large ? in_large : in_small).sell_in_cash(); });
  return in_turns.grown_most(0);
}

Ratio scan_median_vs_line(const Companies& companies) {
  std::vector<double> scans;
  std::vector<double> typed_lines;
  for (const ScanTurn& turn : scan_turns(companies)) {
    std::ranges::copy(turn.scans, std::back_inserter(scans));
    std::ranges::copy(turn.typed_lines, std::back_inserter(typed_lines));
  }
  return {{"median from a scan's Enter to its line", median(scans)},
          {"median to type a line in the invoice form", median(typed_lines)}};
}

// The slowest of a sale's 20 scans (its 95th percentile) over the median of the lines typed right after it, turn by
// turn, and the median of the turns: the slowest of all 200 scans was whichever the machine's load held up most.
Ratio scan_slowest_vs_line(const Companies& companies) {
  std::vector<double> ratios;
  std::vector<double> slowest;
  std::vector<double> typed;
  for (const ScanTurn& turn : scan_turns(companies)) {
    slowest.push_back(std::ranges::max(turn.scans));
    typed.push_back(median(turn.typed_lines));
    ratios.push_back(slowest.back() / typed.back());
  }
  return {{fmt::format("slowest of a sale's 20 scans over the lines typed after it, the median of {} turns' ratios "
                       "(medians {:.2f} / {:.2f} ms)",
                       ratios.size(), median(slowest), median(typed)),
           median(ratios), "times"},
          {"the same in the invoice form", 1, "times"}};
}

}  // namespace zelvor::bench
