/*
 * Pins down the decimal arithmetic that amounts rest on: 34 significant digits, halves rounded
 * away from zero, comparison by value, and an ArithmeticError where a result does not fit. Fixed
 * types such as Percent and Money add rounding to their own places each time a value is stored.
 */
#include "runtime/decimal.h"

#include <gtest/gtest.h>

#include <limits>

#include "runtime/errors.h"

namespace zelvor {
namespace {

const Decimal largest = 9999999999999999999999999999999999_d;

TEST(Decimal, ArithmeticIsExactTo34Digits) {
  // The 34 digits count from the first significant one, so adding 1000 to a third leaves 30 places
  // after the point. A zero result carries no sign and no places.
  const std::pair<Decimal, const char*> cases[] = {
      {0.1_d + 0.2_d, "0.3"},
      {1.10_d - 2.345_d, "-1.245"},
      {-1.5_d + 1.50_d, "0"},
      {Decimal(0) * -3, "0"},
      {123456789.1234_d * 98765.43215_d * 1.2100_d, "14753848386845.0650195451"},
      {Decimal(2) / 3, "0.6666666666666666666666666666666667"},
      {Decimal(1000) / 0.01_d, "100000"},
      {Decimal(1) / 3 + 1000, "1000.333333333333333333333333333333"},
      {largest + 1, "10000000000000000000000000000000000"},
  };
  for (const auto& [result, expected] : cases) EXPECT_EQ(result.to_string(), expected);
}

TEST(Decimal, RoundsHalfAwayFromZero) {
  const std::tuple<Decimal, int, const char*> cases[] = {
      {2.675_d, 2, "2.68"},  {-2.675_d, 2, "-2.68"},         {2.665_d, 2, "2.67"}, {2.674999_d, 2, "2.67"},
      {-0.004_d, 2, "0.00"}, {999.995_d, 2, "1000.00"},      {7, 3, "7.000"},      {-0.5_d, 0, "-1"},
      {1250, -2, "1300"},    {Decimal(1) / 3000000, 0, "0"},
  };
  for (const auto& [number, places, expected] : cases) {
    EXPECT_EQ(number.to_string(places), expected);
    // Formatting and rounding must agree, or a shown amount would differ from the stored one.
    EXPECT_EQ(number.rounded(places), Decimal::parse(expected));
  }
  // 10.125 is 202.5 steps of 0.05, which rounds to 203 steps, or 10.15. A step of 0 leaves the
  // number as it is.
  EXPECT_EQ((10.125_d).rounded_to(0.05_d), 10.15_d);
  EXPECT_EQ(Decimal(-15).rounded_to(10), -20);
  EXPECT_EQ((1.234_d).rounded_to(0), 1.234_d);
  EXPECT_EQ((-2.99_d).to_int(), -2);
}

TEST(Decimal, ComparesByValueWhateverThePlaces) {
  const Decimal tiny = Decimal(1) / 3 / largest;
  const Decimal ascending[] = {-largest * 100, -1000, Decimal(-1) / 3, -tiny, 0,
                               tiny,           0.3_d, Decimal(1) / 3,  1000,  largest * 100};
  for (const Decimal& a : ascending) {
    // The addresses of the elements give the expected order, so the array must stay strictly
    // ascending.
    for (const Decimal& b : ascending) EXPECT_EQ(a <=> b, &a <=> &b) << a << " and " << b;
  }
  EXPECT_EQ(1.50_d, 1.5_d);
}

TEST(Decimal, ParsesOnlyPlainNumbers) {
  EXPECT_EQ(Decimal::parse("  -0012.50 "), -12.5_d);
  EXPECT_EQ(Decimal::parse("+.5"), 0.5_d);
  // The last text has 35 digits, one more than fit.
  for (const char* text : {"", "-", ".", "1,5", "1.2.3", "1e5", "NaN", "1 2", "12345678901234567890123456789012345"}) {
    EXPECT_EQ(Decimal::parse(text), std::nullopt) << text;
  }
}

TEST(Decimal, ScaledIntegersRoundTrip) {
  using Limits = std::numeric_limits<std::int64_t>;
  for (const std::int64_t units : {Limits::min(), std::int64_t{-1}, std::int64_t{0}, Limits::max()}) {
    EXPECT_EQ(Decimal::from_scaled(units, 4).to_scaled(4), units);
  }
  EXPECT_EQ(Decimal::from_scaled(12100, 2).places(), 2);
  EXPECT_EQ((-1.005_d).to_scaled(2), -101);
}

TEST(Decimal, OverflowAndDivisionByZeroThrow) {
  EXPECT_THROW(Decimal(1) / 0.00_d, ArithmeticError);
  EXPECT_THROW((2147483648_d).to_int(), ArithmeticError);
  // Scaled by 100 this is 2 to the 63rd, one more than a signed 64-bit integer holds.
  EXPECT_THROW((92233720368547758.08_d).to_scaled(2), ArithmeticError);
  EXPECT_THROW(largest.to_scaled(2), ArithmeticError);
  Decimal growing = largest;
  // Squaring doubles the number of digits on each pass, so ten passes would need about 34,000 of
  // them.
  EXPECT_THROW(for (int i = 0; i < 10; ++i) growing *= growing, ArithmeticError);
}

TEST(Fixed, RoundsWhenStoredAndKeepsItsValueOnOverflow) {
  Percent percent = 999.985_d;
  EXPECT_EQ(percent.to_string(), "999.99");
  // 999.995 rounds to 1000.00, which has one digit too many, and the old value stays.
  EXPECT_THROW(percent += 0.005_d, ArithmeticError);
  EXPECT_THROW(percent = -1000, ArithmeticError);
  EXPECT_EQ(percent, 999.99_d);
  // A price kept to four places would be 1.0050 here and give 1.01.
  EXPECT_EQ(Money(Price(1.00499_d)).to_string(), "1.00");
  EXPECT_EQ(Money().to_string(), "0.00");
}

}  // namespace
}  // namespace zelvor
