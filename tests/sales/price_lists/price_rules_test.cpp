/*
 * Checks the price arithmetic on literal values, with no database or screen. A table of cases
 * drives dependent_price, and direct calls pin the rounding step, rounded_through.
 */
#include "sales/price_lists/price_rules.h"

#include <gtest/gtest.h>

namespace zelvor::sales {
namespace {

TEST(PriceArithmetic, ADependentPriceIsInWholeUnitsLessAnOfferThatHolds) {
  const Date day(2026, 3, 10);
  // The offer ends on the tested day itself, so the cases using it also pin that the last day
  // counts.
  const ProdOfertas ten_percent{.fecha_desde_d = day - 5, .fecha_hasta_d = day, .porc_bonif = 10};
  struct Case {
    Decimal parent;
    Decimal coefficient;
    std::optional<Decimal> vat_rate;
    std::optional<ProdOfertas> offer;
    Decimal price;
  };
  // The discount comes before the rounding: 123.40 less 10% is 111.06, with 21% that is 134.38,
  // which comes to 134, and 134 / 1.21 is 110.7438. Offers starting tomorrow or ended yesterday
  // leave 123.
  for (const auto& [parent, coefficient, vat_rate, offer, price] : std::vector<Case>{
           {100, 1.1_d, std::nullopt, std::nullopt, 110},
           {100, 1.234_d, std::nullopt, std::nullopt, 123},
           {100, 1.235_d, std::nullopt, std::nullopt, 124},
           // 123.40 with 21% is 149.314, which comes to 149.
           {100, 1.234_d, Decimal(21), std::nullopt, 123.1405_d},
           {100, 1.234_d, std::nullopt, ten_percent, 111},
           {100, 1.234_d, Decimal(21), ten_percent, 110.7438_d},
           {100, 1.234_d, std::nullopt,
            ProdOfertas{.fecha_desde_d = day + 1, .fecha_hasta_d = day + 9, .porc_bonif = 10}, 123},
           {100, 1.234_d, std::nullopt,
            ProdOfertas{.fecha_desde_d = day - 9, .fecha_hasta_d = day - 1, .porc_bonif = 10}, 123},
       }) {
    EXPECT_EQ(dependent_price(parent, coefficient, vat_rate, offer, day), price)
        << parent << " x " << coefficient << (vat_rate ? " with VAT" : "") << (offer ? " and an offer" : "");
  }
}

// A factor of 1 leaves plain rounding, where a half goes up.
TEST(PriceArithmetic, RoundingThroughVatKeepsTheNetPriceAtFourPlaces) {
  EXPECT_EQ(rounded_through(10.004_d, 1, 2), 10_d);
  EXPECT_EQ(rounded_through(10.005_d, 1, 2), 10.01_d);
  // 10 with 21% is 12.1, which comes to 12; 12 / 1.21 is 9.91735...
  EXPECT_EQ(rounded_through(10, 1.21_d, 0), 9.9174_d);
}

}  // namespace
}  // namespace zelvor::sales
