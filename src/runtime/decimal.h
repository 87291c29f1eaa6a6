#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace zelvor {

// The one number type for money, quantities and rates: exact to 34 significant digits.
//
// Arithmetic never rounds to a number of places. Only rounded(), rounded_to() and storing into a Fixed do, and they
// round half away from zero. Overflow and division by zero throw ArithmeticError; there is no NaN and no infinity.
class Decimal {
 public:
  constexpr Decimal() = default;
  Decimal(std::integral auto number) : Decimal(from_scaled(static_cast<std::int64_t>(number), 0)) {}
  Decimal(std::floating_point auto) = delete;

  // "-1234.50": a sign, digits and a point, with blanks around it. Anything else is no number.
  static std::optional<Decimal> parse(std::string_view text);
  // from_scaled(12345, 2) is 123.45.
  static Decimal from_scaled(std::int64_t units, int places);

  Decimal rounded(int places) const;
  // The nearest multiple of `order` (0.05, 10); an order of 0 leaves the number as it is.
  Decimal rounded_to(const Decimal& order) const;
  // Cut toward zero.
  Decimal truncated() const;
  Decimal abs() const;
  int sign() const;
  bool is_zero() const { return sign() == 0; }
  // The places it was made with, trailing zeros included: 2 for from_scaled(12100, 2) and for rounded(2).
  int places() const;

  // Cut toward zero; throws when it does not fit.
  int to_int() const;
  // Rounded to `places` and counted in units of the last place; throws when it does not fit.
  std::int64_t to_scaled(int places) const;
  // With a point, no exponent and no trailing zeros: "1234.5".
  std::string to_string() const;
  // Rounded to exactly that many places: "1234.50".
  std::string to_string(int places) const;

  Decimal& operator+=(const Decimal& other);
  Decimal& operator-=(const Decimal& other);
  Decimal& operator*=(const Decimal& other);
  Decimal& operator/=(const Decimal& other);

 private:
  friend struct DecimalBits;

  // IEEE 754 decimal128, binary encoding.
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0x3040000000000000;
};

Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal operator*(const Decimal& a, const Decimal& b);
Decimal operator/(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a);
bool operator==(const Decimal& a, const Decimal& b);
std::weak_ordering operator<=>(const Decimal& a, const Decimal& b);
Decimal min(const Decimal& a, const Decimal& b);
Decimal max(const Decimal& a, const Decimal& b);
std::ostream& operator<<(std::ostream& out, const Decimal& number);

// 10.5_d
Decimal operator""_d(const char* digits);

// `number` rounded to `places`; throws ArithmeticError when it then has more than `digits` digits in all.
Decimal fit(const Decimal& number, int digits, int places);

// A stored number of `Digits` digits, `Places` of them after the point. Assigning rounds; arithmetic gives a Decimal.
template <int Digits, int Places>
class Fixed {
 public:
  Fixed() = default;
  Fixed(const Decimal& number) : number_(fit(number, Digits, Places)) {}
  Fixed(std::integral auto number) : Fixed(Decimal(number)) {}
  template <int D, int P>
  Fixed(const Fixed<D, P>& other) : Fixed(other.value()) {}

  const Decimal& value() const { return number_; }
  operator const Decimal&() const { return number_; }

  Decimal rounded(int places) const { return number_.rounded(places); }
  Decimal abs() const { return number_.abs(); }
  int sign() const { return number_.sign(); }
  bool is_zero() const { return number_.is_zero(); }
  int to_int() const { return number_.to_int(); }
  std::string to_string() const { return number_.to_string(Places); }

  Fixed& operator+=(const Decimal& other) { return *this = number_ + other; }
  Fixed& operator-=(const Decimal& other) { return *this = number_ - other; }
  Fixed& operator*=(const Decimal& other) { return *this = number_ * other; }
  Fixed& operator/=(const Decimal& other) { return *this = number_ / other; }

 private:
  Decimal number_;
};

// The widths of the voucher columns, for the working values that carry them.
using Money = Fixed<18, 2>;
using Price = Fixed<18, 5>;
using Quantity = Fixed<13, 4>;
using Percent = Fixed<5, 2>;
using Rate = Fixed<9, 4>;

}  // namespace zelvor
