/*
 * Reads a Value as a kind other than its own and puts two values in order. The kind says which of
 * the number, the moment or the text holds the content, and the others stay at their defaults.
 * Where no direct reading applies, date() and time() fall back on decimal(), which gives zero for
 * a text that does not parse. compare() first settles on a common kind and then uses these same
 * readings.
 */
#include "runtime/value.h"

#include <ostream>

#include "runtime/errors.h"

namespace zelvor {
namespace {

// A number that no date or time has reads as the empty one.
template <class DateOrTime>
DateOrTime from_number_or_empty(const Decimal& number) {
  // An ArithmeticError from either call stops here, which is how date() and time() keep from
  // failing on a number out of range.
  try {
    return DateOrTime::from_number(number.to_int());
  } catch (const ArithmeticError&) {
    return {};
  }
}

// "13:05:59", or the time in "2026-12-31 13:05:59.0000".
Time time_in(const std::string& text) {
  const std::string whole_seconds = trim(text.substr(0, text.find('.')));
  // Without a blank or T the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // taken as the time.
  return Time::parse(whole_seconds.substr(whole_seconds.find_last_of(" T") + 1)).value_or(Time());
}

bool has_date(ValueKind kind) { return kind == ValueKind::date || kind == ValueKind::timestamp; }

// A date stands for its midnight.
Timestamp comparable(Timestamp moment) {
  // Without a date the time is dropped as well, so all such moments compare equal.
  if (moment.date.empty()) return {};
  return {moment.date, moment.time.empty() ? Time::midnight() : moment.time};
}

std::string_view without_trailing_blanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

bool Value::empty() const {
  // The text "0" is not empty, though the number 0 is. NULL takes the second branch, where its
  // untouched number is zero.
  return kind_ == ValueKind::text ? without_trailing_blanks(text_).empty() : decimal().is_zero();
}

int Value::integer() const { return decimal().to_int(); }

Decimal Value::decimal() const {
  if (kind_ == ValueKind::text) return Decimal::parse(text_).value_or(Decimal());
  if (kind_ == ValueKind::time) return moment_.time.number();
  // A timestamp gives only its day number; its time does not enter.
  if (has_date(kind_)) return moment_.date.number();
  return number_;
}

std::string Value::text() const {
  switch (kind_) {
    case ValueKind::integer:
    case ValueKind::decimal:
      return number_.to_string();
    case ValueKind::time:
      return moment_.time.to_string();
    case ValueKind::date:
    case ValueKind::timestamp:
      if (moment_.date.empty() || moment_.time <= Time::midnight()) return moment_.date.to_string();
      return moment_.date.to_string() + ' ' + moment_.time.to_string();
    case ValueKind::null:
    case ValueKind::text:
      break;
  }
  return text_;
}

Date Value::date() const {
  // A time answers with its empty date here. Further down, its number would be taken for a day
  // number.
  if (has_date(kind_) || kind_ == ValueKind::time) return moment_.date;
  if (const auto date = kind_ == ValueKind::text ? Date::parse(text_) : std::nullopt) return *date;
  return from_number_or_empty<Date>(decimal());
}

Time Value::time() const {
  if (has_date(kind_) || kind_ == ValueKind::time) return moment_.time;
  if (text_.find(':') != std::string::npos) return time_in(text_);
  return from_number_or_empty<Time>(decimal());
}

Timestamp Value::timestamp() const {
  if (has_date(kind_) || kind_ == ValueKind::time) return moment_;
  // Reads the text directly instead of calling time(), which would take a plain number, already
  // used as the day, for a time of day too.
  return {date(), time_in(text_)};
}

std::weak_ordering Value::compare(const Value& other) const {
  // The operands are swapped because false sorts before true: NULL against 5 compares false with
  // true and comes out as less.
  if (is_null() || other.is_null()) return other.is_null() <=> is_null();
  if (kind_ == ValueKind::text && other.kind_ == ValueKind::text) {
    return without_trailing_blanks(text_) <=> without_trailing_blanks(other.text_);
  }
  // From here the kind with more meaning wins: a date over a time, a time over a number. A text is
  // read as whatever the other side is, so "abc" equals 0.
  if (has_date(kind_) || has_date(other.kind_)) return comparable(timestamp()) <=> comparable(other.timestamp());
  if (kind_ == ValueKind::time || other.kind_ == ValueKind::time) return time() <=> other.time();
  return decimal() <=> other.decimal();
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
  return out << (value.is_null() ? "NULL" : value.text());
}

}  // namespace zelvor
