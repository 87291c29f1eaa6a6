/*
 * Checks the arithmetic of quotes in memory, without a database or a window. One test runs sets of
 * lines through the header totals, and two run a single line through the recalculation that
 * follows an edit. Amounts are compared as text with two decimals, so an expected value reads as
 * one row of figures.
 */
#include "sales/quotes/quote_amounts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/picture.h"

namespace zelvor::testing {
namespace {

using sales::VoucherLine;

// 1234.50, with a point.
std::string two(const Decimal& amount) {
  std::string text = show(amount, "n_13.2");
  // The picture writes a decimal comma, while the expected strings here use a point.
  std::ranges::replace(text, ',', '.');
  return text;
}

VoucherLine line(const char* rate, const char* taxable) {
  VoucherLine made;
  // The parse result is dereferenced unchecked, so the text passed must be a valid decimal.
  made.porc_iva = *Decimal::parse(rate);
  made.imp_gravado = *Decimal::parse(taxable);
  return made;
}

// Groups run in this order: untaxed and exempt, the three taxed bases, their three VATs, the
// total. Expected strings must keep the same order and separators.
std::string amounts(const Cbtes& cbt) {
  return concat(two(cbt.imp_nogravado), " ", two(cbt.imp_exento), " | ", two(cbt.imp_gravado), " ",
                two(cbt.imp_gravado2), " ", two(cbt.imp_gravado3), " | ", two(cbt.imp_iva), " ", two(cbt.imp_iva2), " ",
                two(cbt.imp_iva3), " | ", two(cbt.imp_total));
}

TEST(QuoteTotals, VatGoesByRateOnEachRatesBase) {
  struct Case {
    std::string_view what;
    std::vector<VoucherLine> lines;
    std::string id_iva = "1";
    bool charges_vat = true;
    std::string expected;
  };
  const Case cases[] = {
      {"two rates",
       {line("21", "100"), line("10.5", "1000"), line("21", "33.33")},
       "1",
       true,
       "0.00 0.00 | 133.33 1000.00 0.00 | 28.00 105.00 0.00 | 1266.33"},
      // The VAT is that of the base, not the sum of the lines' own: 3 x 33.33 at 21 % is 21.00, not 3 x 7.00.
      {"base rounded once",
       {line("21", "33.33"), line("21", "33.33"), line("21", "33.34")},
       "1",
       true,
       "0.00 0.00 | 100.00 0.00 0.00 | 21.00 0.00 0.00 | 121.00"},
      {"no rate matches",
       {line("5", "100"), line("27", "10")},
       "1",
       true,
       "0.00 100.00 | 0.00 0.00 10.00 | 0.00 0.00 2.70 | 112.70"},
      {"a category without VAT",
       {line("21", "100"), line("10.5", "50")},
       "4",
       false,
       "150.00 0.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00 | 150.00"},
      // "RNI": the third VAT is the mean of the other two, whatever its own base gave.
      {"RNI",
       {line("21", "100"), line("10.5", "100"), line("27", "100")},
       "RNI",
       true,
       "0.00 0.00 | 100.00 100.00 100.00 | 21.00 10.50 15.75 | 347.25"},
      // A credit in the lines does not make the bases negative.
      {"absolute", {line("21", "-100")}, "1", true, "0.00 0.00 | 100.00 0.00 0.00 | 21.00 0.00 0.00 | 121.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The header's three rates decide where a line's base goes: 21, 10.5 and 27 fill the first,
    // second and third. A line at 5 matches none, so its 100 counts as exempt and bears no VAT.
    Cbtes cbt{.id_iva = c.id_iva, .porc_iva = 21, .porc_iva2 = *Decimal::parse("10.5"), .porc_iva3 = 27};
    // The expected totals hold with this discount set: 133.33 + 1000 + 28 + 105 is still 1266.33,
    // so the header's percentage must not lower them.
    cbt.porc_bonificacion = 10;
    sales::quote_totals(cbt, c.lines, c.charges_vat);
    EXPECT_EQ(amounts(cbt), c.expected);
    EXPECT_EQ(cbt.saldo, cbt.imp_total);
  }
}

TEST(QuoteLines, TheAmountFollowsWhatThePriceMultiplies) {
  struct Case {
    const char* flag;
    bool has_product;
    bool without_amounts;
    std::string expected;
  };
  // At price 10, quantity 2 and 3 packages, "X" multiplies by both (60), "B" by packages alone
  // (30), and other flags or no product by quantity alone (20). VAT at 21 % is then added: 60 +
  // 12.60 = 72.60.
  const Case cases[] = {
      {"X", true, false, "60.00 72.60 12.60"}, {"B", true, false, "30.00 36.30 6.30"},
      {"C", true, false, "20.00 24.20 4.20"},  {"", true, false, "20.00 24.20 4.20"},
      {"X", false, false, "20.00 24.20 4.20"}, {"X", true, true, "0.00 0.00 0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(concat(c.flag, c.has_product ? " product" : " none", c.without_amounts ? " without amounts" : ""));
    VoucherLine row;
    row.precio_grav = 10;
    row.cantidad = 2;
    row.bultos = 3;
    row.porc_iva = 21;
    Productos product;
    product.flag_calc_importe = c.flag;
    sales::recalcular_item_editado(row, c.has_product ? &product : nullptr, c.without_amounts);
    EXPECT_EQ(concat(two(row.imp_gravado), " ", two(row.imp_final), " ", two(row.imp_iva)), c.expected);
  }
}

// A quantity edited from 2 to 3 at 100 and 21 % gives the line 363 with 63 of VAT, not the 242 it had.
TEST(QuoteLines, AnEditedQuantityGivesTheFinalAmountAndTheVatAgain) {
  VoucherLine row;
  row.precio_grav = 100;
  row.cantidad = 2;
  row.porc_iva = 21;
  Productos product;
  sales::recalcular_item_editado(row, &product, false);
  row.cantidad = 3;
  // The same row goes in again, still holding the first call's 242 and 42, so amounts already
  // present must be overwritten.
  sales::recalcular_item_editado(row, &product, false);
  EXPECT_EQ(two(row.imp_final), "363.00");
  EXPECT_EQ(two(row.imp_iva), "63.00");
}

}  // namespace
}  // namespace zelvor::testing
