// Every line that a form writes is rated for its voucher's VAT category: at its product's or its source's rate where
// the category charges VAT, at 0 where it charges none, as a voucher without a category does.

#include "runtime/concat.h"
#include "sales/voucher_rules/new_lines.h"
#include "sales/voucher_rules/source_lines.h"
#include "sales/voucher_rules/totals.h"
#include "tables/productos.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

class LineRates : public VoucherTest {};

TEST_F(LineRates, EveryPathRatesItsLineForTheVouchersCategory) {
  // An order of 3 TOR-10 at 21 %.
  const int order = order_of({{"TOR-10", 3}});
  const Cbtes origin = *db.sql.find<Cbtes>(order);
  const CbtesItems source = *db.sql.find<CbtesItems>(order, 1);
  const Productos product = *db.sql.find<Productos>("TOR-10");

  using Path = std::function<VoucherLine(LineCopier&, const Voucher&)>;
  const std::pair<const char*, Path> paths[] = {
      {"a product's line", [&](LineCopier&, const Voucher& v) { return line_of_product(db.sql, v.cbt, product); }},
      {"what is open of a source line", [&](LineCopier& c, const Voucher&) { return c.open_part(origin, source); }},
      {"a part chosen of it", [&](LineCopier& c, const Voucher&) { return c.chosen_part(origin, source); }},
      {"the whole line again", [&](LineCopier& c, const Voucher&) { return c.duplicate(origin, source, false); }},
      {"the product's rate on the voucher",
       [&](LineCopier&, const Voucher& v) {
         VoucherLine line;
         line.porc_iva = suite::vat_rate(db.sql, product, v.cbt);
         return line;
       }},
  };
  // Blank, one that names no row, one that charges none, and a registered customer's.
  const std::pair<const char*, const char*> categories[] = {
      {"", "0.00"}, {"XX", "0.00"}, {"EXP", "0.00"}, {"1", "21.00"}};
  for (const auto& [category, rate] : categories) {
    for (const auto& [name, path] : paths) {
      SCOPED_TRACE(concat(name, " under category \"", category, "\""));
      Voucher voucher = invoice_of({});
      voucher.cbt.id_iva = category;
      LineCopier copier(context(), voucher, false);
      EXPECT_EQ(path(copier, voucher).porc_iva.value().to_string(2), rate);
    }
  }
}

// What a voucher comes to follows the same rule: a line stored at 21 % on a voucher without a category is exempt.
TEST_F(LineRates, AVoucherWithoutACategoryCountsItsLinesExempt) {
  for (const char* category : {"", "XX", "EXP"}) {
    SCOPED_TRACE(category);
    Voucher voucher = invoice_of({line_of(250, 21), line_of(250, 21), line_of(250, 21)});
    voucher.cbt.id_iva = category;
    calcular_totales(db.sql, voucher);
    EXPECT_EQ(voucher.cbt.imp_exento.value().to_string(2), "750.00");
    EXPECT_EQ(voucher.cbt.imp_iva.value().to_string(2), "0.00");
    EXPECT_EQ(voucher.cbt.imp_total.value().to_string(2), "750.00");
  }
}

}  // namespace
}  // namespace zelvor::testing
