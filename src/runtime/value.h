#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace zelvor {

enum class ValueKind { null, integer, decimal, text, date, time, timestamp };

// Any one value on its way to or from the database, a control or a list cell.
//
// Reading it as another kind never fails for want of meaning: NULL reads as 0, blank or empty, and so does a text
// that is no number or date. A number reads as a date or time by its day or time number, and the other way round.
class Value {
 public:
  Value() = default;
  Value(std::integral auto number) : kind_(ValueKind::integer), number_(number) {}
  template <class Enum>
  requires std::is_enum_v<Enum> Value(Enum constant) : Value(static_cast<std::int64_t>(constant)) {}
  Value(const Decimal& number) : kind_(ValueKind::decimal), number_(number) {}
  template <int Digits, int Places>
  Value(const Fixed<Digits, Places>& number) : Value(number.value()) {}
  Value(std::string text) : kind_(ValueKind::text), text_(std::move(text)) {}
  Value(std::string_view text) : Value(std::string(text)) {}
  Value(const char* text) : Value(std::string(text)) {}
  Value(const TextBase& text) : Value(text.str()) {}
  Value(Date date) : kind_(ValueKind::date), moment_{date, {}} {}
  Value(Time time) : kind_(ValueKind::time), moment_{{}, time} {}
  Value(Timestamp moment) : kind_(ValueKind::timestamp), moment_(moment) {}

  ValueKind kind() const { return kind_; }
  bool is_null() const { return kind_ == ValueKind::null; }
  // NULL, 0, blank, or an empty date or time.
  bool empty() const;

  // Cuts toward zero.
  int integer() const;
  Decimal decimal() const;
  // Numbers with a point, dates as yyyy-mm-dd; a timestamp shows its time unless that is midnight.
  std::string text() const;
  Date date() const;
  Time time() const;
  Timestamp timestamp() const;

  // As int, bool, an enum, Decimal, Fixed, std::string, Text, Date, Time, Timestamp or Value.
  template <class T>
  T as() const {
    if constexpr (std::is_same_v<T, Value>) {
      return *this;
    } else if constexpr (std::is_same_v<T, bool>) {
      return !decimal().is_zero();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return decimal().truncated().to_scaled(0);
    } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
      return static_cast<T>(integer());
    } else if constexpr (std::is_same_v<T, Date>) {
      return date();
    } else if constexpr (std::is_same_v<T, Time>) {
      return time();
    } else if constexpr (std::is_same_v<T, Timestamp>) {
      return timestamp();
    } else if constexpr (std::is_convertible_v<T, Decimal>) {
      return T(decimal());
    } else {
      return T(text());
    }
  }

  // Numbers compare as numbers, texts without their trailing blanks, dates and timestamps with each other; NULL
  // equals only NULL and sorts first.
  std::weak_ordering compare(const Value& other) const;
  bool operator==(const Value& other) const { return compare(other) == 0; }

 private:
  ValueKind kind_ = ValueKind::null;
  Decimal number_;
  Timestamp moment_;
  std::string text_;
};

using Values = std::vector<Value>;

std::ostream& operator<<(std::ostream& out, const Value& value);

}  // namespace zelvor
