/*
 * Does decimal arithmetic on 128-bit integers where the result fits in 34 digits, and hands the
 * rest to the decimal library. DecimalBits translates between the stored encoding and Scaled, an
 * integer with a count of places. Addition and comparison first bring both sides to the same
 * places and call on the library or the signs when there is no room; multiplication and division
 * go to the library directly. Rounding, text and range checks work on Scaled alone.
 */
#include "runtime/decimal.h"

// The conventions that bidgcc000 was built with.
#define DECIMAL_CALL_BY_REFERENCE 0
// At 0, the rounding mode and the flags are arguments of each call, as compute() passes them. The
// headers read these macros, so they must come before the includes.
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include <bid_conf.h>
#include <bid_functions.h>

#include <algorithm>
#include <array>
#include <limits>
#include <ostream>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace zelvor {
namespace {

__extension__ using Wide = __int128;

constexpr int precision = 34;

constexpr auto power_of_ten = [] {
  std::array<Wide, precision + 1> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// units / 10^places. Everyday amounts are worked out on these integers; the library does the rest.
struct Scaled {
  // 12.50 is {1250, 2}. Places may be negative: {12, -2} is 1200.
  Wide units;
  int places;
};

Wide magnitude(Wide units) { return units < 0 ? -units : units; }

template <class Integer>
bool fits_in(Wide units) {
  return units >= std::numeric_limits<Integer>::min() && units <= std::numeric_limits<Integer>::max();
}

// Appends zeros, unless the result would exceed the precision.
bool widen(Scaled& number, int places) {
  const int zeros = places - number.places;
  // Zero can take on any number of places, since it has no digits to lose.
  if (number.units != 0) {
    // The first test also guards the table index. With 2 zeros to add, units must be below 10^32
    // for the product to stay under 10^34. On failure the number is left as it was.
    if (zeros > precision || magnitude(number.units) >= power_of_ten[precision - zeros]) return false;
    number.units *= power_of_ten[zeros];
  }
  number.places = places;
  return true;
}

bool align(Scaled& a, Scaled& b) {
  if (a.places == b.places) return true;
  return a.places < b.places ? widen(a, b.places) : widen(b, a.places);
}

// Has exactly `places` places, or fewer when the precision has no room for them.
Scaled round_to_places(Scaled number, int places) {
  const int dropped = number.places - places;
  if (dropped <= 0) {
    widen(number, places);
    return number;
  }
  // Units stay below 10^34, so dropping more than 34 digits leaves less than half a unit.
  if (dropped > precision) return {0, places};
  const Wide unit = power_of_ten[dropped];
  // Division cuts toward zero, so adding half with the number's own sign rounds half away from it:
  // 2.345 to 2 places is (2345 + 5) / 10 = 235, and -2.345 gives -235.
  const Wide half = number.units < 0 ? -unit / 2 : unit / 2;
  return {(number.units + half) / unit, places};
}

std::string digits_of(Wide units) {
  constexpr int chunk = 18;
  // std::to_string has no 128-bit form, so digits are written in groups of 18, which fit 64 bits.
  // Lower groups need their leading zeros, or 5 * 10^18 + 7 would come out as "57".
  if (units < power_of_ten[chunk]) return std::to_string(static_cast<std::int64_t>(units));
  return digits_of(units / power_of_ten[chunk]) + pad_left(digits_of(units % power_of_ten[chunk]), chunk, '0');
}

// `places` is not negative and not less than the number's own.
std::string write(Scaled number, int places) {
  std::string text = digits_of(magnitude(number.units));
  // Zero gets no extra digits, or it would be written as "000".
  if (number.units != 0) text.append(places - number.places, '0');
  if (places > 0) {
    // Ensures a digit before the point: {5, 2} goes from "5" to "005" to "0.05".
    text = pad_left(text, places + 1, '0');
    text.insert(text.size() - places, 1, '.');
  }
  return number.units < 0 ? '-' + text : text;
}

[[noreturn]] void throw_too_large(const Decimal& number) {
  throw ArithmeticError("El valor " + replace_all(number.to_string(), ".", ",") +
                        " es demasiado grande para el campo.");
}

}  // namespace

// The encoding: a sign bit, 14 bits of biased exponent and 113 bits of coefficient.
struct DecimalBits {
  // The exponent is stored as 6176 minus the places: 2 places give 6174. A default Decimal holds
  // 6176, which is zero with no places.
  static constexpr int exponent_bias = 6176;
  static constexpr int exponent_shift = 49;
  static constexpr std::uint64_t exponent_mask = 0x3fff;
  static constexpr std::uint64_t sign_bit = 1ULL << 63;
  static constexpr std::uint64_t coefficient_mask = (1ULL << exponent_shift) - 1;

  // A negative zero from the library comes out as plain 0, so its sign affects neither comparisons
  // nor text.
  static Scaled unpack(const Decimal& number) {
    const Wide coefficient = Wide(number.high_ & coefficient_mask) << 64 | number.low_;
    const int exponent = static_cast<int>(number.high_ >> exponent_shift & exponent_mask);
    return {(number.high_ & sign_bit) != 0 ? -coefficient : coefficient, exponent_bias - exponent};
  }

  // Checks nothing: units must be below 10^34 in magnitude, and the places must keep the exponent
  // within its 14 bits.
  static Decimal pack(Scaled scaled) {
    const Wide coefficient = magnitude(scaled.units);
    Decimal number;
    number.low_ = static_cast<std::uint64_t>(coefficient);
    number.high_ = static_cast<std::uint64_t>(coefficient >> 64) | (scaled.units < 0 ? sign_bit : 0) |
                   static_cast<std::uint64_t>(exponent_bias - scaled.places) << exponent_shift;
    return number;
  }

  static BID_UINT128 encoded(const Decimal& number) { return {{number.low_, number.high_}}; }

  // Results with more than 34 digits are rounded, ties away from zero, without notice: the flags
  // are not looked at. Infinity and NaN are turned into an exception here, so no Decimal holds
  // them.
  static Decimal compute(decltype(&bid128_add) operation, const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    const BID_UINT128 result = operation(encoded(a), encoded(b), BID_ROUNDING_TIES_AWAY, &flags);
    if (bid128_isFinite(result) == 0) throw ArithmeticError("El resultado del cálculo es demasiado grande.");
    Decimal number;
    number.low_ = result.w[0];
    number.high_ = result.w[1];
    return number;
  }
};

std::optional<Decimal> Decimal::parse(std::string_view text) {
  const std::string trimmed = trim(text);
  // The view now points into `trimmed`, which must outlive the loop.
  text = trimmed;
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  Scaled number{0, 0};
  bool after_point = false;
  bool has_digits = false;
  for (const char c : text) {
    if (c == '.' && !after_point) {
      after_point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    has_digits = true;
    // Below 10^33 there is room for one more digit. Once full, further zeros after the point are
    // skipped, as they do not change the value; a zero before the point would, so it is refused.
    if (number.units < power_of_ten[precision - 1] && number.places < DecimalBits::exponent_bias) {
      number = {number.units * 10 + (c - '0'), number.places + (after_point ? 1 : 0)};
    } else if (c != '0' || !after_point) {
      return std::nullopt;  // It cannot be held exactly.
    }
  }
  if (!has_digits) return std::nullopt;
  return DecimalBits::pack({negative ? -number.units : number.units, number.places});
}

Decimal Decimal::from_scaled(std::int64_t units, int places) { return DecimalBits::pack({units, places}); }

Decimal Decimal::rounded(int places) const {
  return DecimalBits::pack(round_to_places(DecimalBits::unpack(*this), places));
}

Decimal Decimal::rounded_to(const Decimal& order) const {
  // Counts in steps of `order`: 7.38 by 0.05 is 147.6 steps, rounded to 148, which gives 7.40.
  return order.is_zero() ? *this : (*this / order).rounded(0) * order;
}

Decimal Decimal::truncated() const {
  const Scaled number = DecimalBits::unpack(*this);
  if (number.places <= 0) return *this;
  // With more than 34 places the number is below 1, and the power would lie outside the table.
  if (number.places > precision) return {};
  return DecimalBits::pack({number.units / power_of_ten[number.places], 0});
}

Decimal Decimal::abs() const { return sign() < 0 ? -*this : *this; }

int Decimal::sign() const {
  const Wide units = DecimalBits::unpack(*this).units;
  return static_cast<int>(units > 0) - static_cast<int>(units < 0);
}

int Decimal::places() const { return std::max(DecimalBits::unpack(*this).places, 0); }

int Decimal::to_int() const {
  // Cut first, because to_scaled() rounds and would make 3 of 2.9.
  const std::int64_t whole = truncated().to_scaled(0);
  if (!fits_in<int>(whole)) throw_too_large(*this);
  return static_cast<int>(whole);
}

std::int64_t Decimal::to_scaled(int places) const {
  const Scaled number = round_to_places(DecimalBits::unpack(*this), places);
  // The places differ when there was no room to add the zeros asked for; the units would then be
  // in the wrong scale.
  if (number.places != places || !fits_in<std::int64_t>(number.units)) throw_too_large(*this);
  return static_cast<std::int64_t>(number.units);
}

std::string Decimal::to_string() const {
  std::string text = write(DecimalBits::unpack(*this), places());
  // Without this test the zeros of a whole number would go too, and 100 would become "1".
  if (places() > 0) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string Decimal::to_string(int places) const {
  // Negative places round to tens or hundreds but are written in full: 1250 to -2 is {13, -2},
  // "1300".
  return write(round_to_places(DecimalBits::unpack(*this), places), std::max(places, 0));
}

Decimal& Decimal::operator+=(const Decimal& other) { return *this = *this + other; }
Decimal& Decimal::operator-=(const Decimal& other) { return *this = *this - other; }
Decimal& Decimal::operator*=(const Decimal& other) { return *this = *this * other; }
Decimal& Decimal::operator/=(const Decimal& other) { return *this = *this / other; }

Decimal operator+(const Decimal& a, const Decimal& b) {
  Scaled x = DecimalBits::unpack(a);
  Scaled y = DecimalBits::unpack(b);
  // Both sides are below 10^34, so the sum cannot overflow 128 bits. It keeps the greater number
  // of places: 1.5 + 2.25 is 150 + 225, or 3.75. A sum of 35 digits goes to the library.
  if (align(x, y) && magnitude(x.units + y.units) < power_of_ten[precision]) {
    return DecimalBits::pack({x.units + y.units, x.places});
  }
  return DecimalBits::compute(bid128_add, a, b);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }

// Two 34-digit factors could need 68 digits, more than a Wide holds.
Decimal operator*(const Decimal& a, const Decimal& b) { return DecimalBits::compute(bid128_mul, a, b); }

Decimal operator/(const Decimal& a, const Decimal& b) {
  // Tested first, so that the user is told of the division and not of a result too large.
  if (b.is_zero()) throw ArithmeticError("No se puede dividir por cero.");
  return DecimalBits::compute(bid128_div, a, b);
}

Decimal operator-(const Decimal& a) {
  const Scaled number = DecimalBits::unpack(a);
  return DecimalBits::pack({-number.units, number.places});
}

// Compares values, not encodings: 1.5 equals 1.50 though their places() differ, which is why the
// ordering is weak.
bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) {
  Scaled x = DecimalBits::unpack(a);
  Scaled y = DecimalBits::unpack(b);
  if (align(x, y)) return x.units <=> y.units;
  // The one that could not be widened is the farther from zero.
  return x.places < y.places ? a.sign() <=> 0 : 0 <=> b.sign();
}

Decimal min(const Decimal& a, const Decimal& b) { return b < a ? b : a; }
Decimal max(const Decimal& a, const Decimal& b) { return a < b ? b : a; }

std::ostream& operator<<(std::ostream& out, const Decimal& number) { return out << number.to_string(); }

// Receives the literal as written, separators included, so 0.1_d never passes through a double. A
// form parse() refuses, such as 1e5_d, throws from value().
Decimal operator""_d(const char* digits) { return Decimal::parse(replace_all(digits, "'", "")).value(); }

Decimal fit(const Decimal& number, int digits, int places) {
  const Scaled stored = round_to_places(DecimalBits::unpack(number), places);
  // Digits are counted after rounding: with 4 digits and 2 places, 99.994 fits as 9999, while
  // 99.995 becomes 10000 and throws.
  if (stored.places != places || magnitude(stored.units) >= power_of_ten[std::min(digits, precision)]) {
    throw_too_large(number);
  }
  return DecimalBits::pack(stored);
}

}  // namespace zelvor
