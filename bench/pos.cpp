#include <algorithm>

#include "figures.h"
#include "floor.h"
#include "runtime/concat.h"
#include "sales/invoice_form/invoice_form.h"
#include "sales/pos/pos_form.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

constexpr int items_of_a_sale = 20;

std::string product(int n) { return concat("P000", 100 + n * 89 % 900); }

// A cashier at the point of sale of the small company, selling on "Factura B" to the final consumer.
class Cashier {
 public:
  explicit Cashier(const Company& company) : workstation_(sells_at_the_counter(company)), sql_(company.connect()) {}

  // Scans the sale's items, and answers the time of each from its Enter to its line in the list.
  std::vector<double> scan_sale() {
    workstation_.start([](suite::Context& context) { sales::open_sale(context, suite::InsertRecord); });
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
    const double time = milliseconds([this] {
      user_.key(ui::keys::f(8));
      user_.press("?OK");
    });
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

 private:
  static const Company& sells_at_the_counter(const Company& company) {
    company.connect().execute("update xparametros set valor_string = 'FAB' where idparametro = 'CBTE_FACT_RAPIDA'");
    return company;
  }

  Workstation workstation_;
  testing::ScriptedUser& user_ = workstation_.user;
  db::Sql sql_;
  int scanned_ = 0;
  int typed_ = 0;
};

struct ScanTimes {
  std::vector<double> scans;
  std::vector<double> typed_lines;
};

ScanTimes scan_times(const Companies& companies) {
  constexpr int sales = 10;
  const Company company = companies.small();
  Cashier cashier(company);
  ScanTimes times;
  for (int sale = 0; sale < sales; ++sale) {
    std::ranges::copy(cashier.scan_sale(), std::back_inserter(times.scans));
    std::ranges::copy(cashier.type_invoice_lines(items_of_a_sale / 4), std::back_inserter(times.typed_lines));
  }
  return times;
}

}  // namespace

Ratio pos_sale_vs_floor(const Companies& companies) {
  const Company company = companies.small();
  Cashier cashier(company);
  Floor floor(company);
  const Ratio ratio = compare(15, {"to save a sale of 20 items in cash", [&] { return cashier.sell_in_cash(); }},
                              {"to write the rows", [&] { return floor.write_copy(); }});
  company.audit();
  return ratio;
}

Ratio scan_median_vs_line(const Companies& companies) {
  const ScanTimes times = scan_times(companies);
  return {{"median from a scan's Enter to its line", median(times.scans)},
          {"median to type a line in the invoice form", median(times.typed_lines)}};
}

Ratio scan_slowest_vs_line(const Companies& companies) {
  const ScanTimes times = scan_times(companies);
  return {{"slowest of 200 scans", std::ranges::max(times.scans)},
          {"median to type a line in the invoice form", median(times.typed_lines)}};
}

}  // namespace zelvor::bench
