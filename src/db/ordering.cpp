#include "db/ordering.h"

#include <fmt/core.h>

#include <optional>

#include "db/record.h"

namespace zelvor::db {
namespace {

// Long texts are sorted by their beginning.
constexpr int sorted_characters = 100;

bool is_text(const Column& column) { return column.type->kind == ValueKind::text; }
bool is_number(const Column& column) {
  return column.type->kind == ValueKind::integer || column.type->kind == ValueKind::decimal;
}
bool is_timestamp(const Column& column) { return column.time_offset != Column::no_time; }

Value lowest_value(const Column& column) {
  if (is_text(column)) return "";
  if (is_number(column)) return Decimal::from_scaled(-999'999'999'999'999'999, column.type->places);
  return column.type->kind == ValueKind::time ? Value(Time::midnight()) : Value(Date(1801, 1, 1));
}

// "2026-12-31 23:59:59.9999" plus or minus a ten-thousandth of a second.
std::string adjacent_moment(const std::string& moment, int step) {
  constexpr int per_second = 10'000;
  constexpr int per_day = 24 * 3600 * per_second;
  const auto part = [&](std::size_t start, std::size_t digits) { return std::stoi(moment.substr(start, digits)); };
  const int ticks = ((part(11, 2) * 60 + part(14, 2)) * 60 + part(17, 2)) * per_second + part(20, 4) + step;
  const int days = ticks < 0 ? -1 : ticks / per_day;
  const int seconds = (ticks - days * per_day) / per_second;
  return fmt::format("{} {:02}:{:02}:{:02}.{:04}", (Value(moment).date() + days).to_string(), seconds / 3600,
                     seconds / 60 % 60, seconds % 60, (ticks - days * per_day) % per_second);
}

// The least that can be added to a text: in dictionary order, the lightest of the accents.
std::string following_text(const Column& column, const std::string& text) {
  return text + (column.dictionary_order ? "\u0332" : "\x01");
}

// Known only where texts are ordered by their bytes, and the last one is an ordinary character.
std::optional<Value> preceding_text(const Column& column, std::string text) {
  if (column.dictionary_order || text.empty() || text.back() <= '!' || text.back() > '~') return std::nullopt;
  --text.back();
  return text + to_utf8(U'\U0010FFFF');
}

// In dictionary order only a text a little before: letters of other alphabets may still lie between the two.
std::optional<Value> text_shortly_before(std::string text) {
  const char last = text.empty() ? ' ' : lower(text).back();
  if ((last < 'a' || last > 'z') && (last < '0' || last > '9')) return std::nullopt;
  text.pop_back();
  if (last == '0') return text;
  return text + (last == 'a' ? '9' : static_cast<char>(last - 1)) + "\uFFFF";
}

// A value that leaves no room for another between it and `value`.
std::optional<Value> adjacent(const Column& column, const Value& value, bool ascending) {
  const int step = ascending ? 1 : -1;
  if (is_number(column)) return value.decimal() + Decimal::from_scaled(step, column.type->places);
  if (is_text(column)) {
    return ascending ? following_text(column, clip(value.text())) : preceding_text(column, clip(value.text()));
  }
  if (column.type->kind == ValueKind::time) return std::nullopt;
  if (value.date() == (ascending ? Date(9999, 12, 31) : Date(1801, 1, 1))) return std::nullopt;
  return is_timestamp(column) ? Value(adjacent_moment(value.text(), step)) : Value(value.date() + step);
}

}  // namespace

std::string without_null(const Field& field) {
  if (is_text(field.column())) return fmt::format("coalesce({}, '')", field.sql());
  return is_number(field.column()) ? fmt::format("coalesce({}, 0)", field.sql()) : field.sql();
}

OrderTerm OrderTerm::indexed(const Field& field) {
  return {field.column(), field.sql(), field.column().nullable, true};
}

OrderTerm OrderTerm::sorted(const Field& field) {
  const Column& column = field.column();
  std::string sql = without_null(field);
  if (column.blob) sql = fmt::format("cast(left({0}, {1}) as varchar({1}))", sql, sorted_characters);
  if (is_text(column)) sql = fmt::format("upper({})", sql);
  return {column, sql, !is_text(column) && !is_number(column), false};
}

// A Timestamp has hundredths of a second, fewer digits than the column.
std::string OrderTerm::position_sql() const {
  return is_timestamp(*column_) ? fmt::format("cast({} as varchar(24))", sql_) : sql_;
}

// A sort would set apart the spellings of a name, which its index takes for one.
std::string OrderTerm::sort_sql() const { return column_->dictionary_order ? fmt::format("upper({})", sql_) : sql_; }

Condition OrderTerm::compare(std::string_view sign, const Value& value) const {
  return {fmt::format("{} {} ?", sql_, sign), {value}};
}

Condition OrderTerm::at(const Value& position) const {
  return stored_as_null(position) ? Condition{sql_ + " is null", {}} : compare("=", position);
}

// "Is not null" is no range of an index.
Condition OrderTerm::any_value() const { return compare(">=", lowest_value(*column_)); }

// Walking an index, Firebird starts "> x" at x and reads every row that has it, so it is also given the next value.
Condition OrderTerm::strictly(const Value& position, bool ascending) const {
  const std::optional<Value> next = indexed_ ? adjacent(*column_, position, ascending) : std::nullopt;
  if (!next) return compare(ascending ? ">" : "<", position);
  return compare("<>", position) && compare(ascending ? ">=" : "<=", *next);
}

Runs OrderTerm::down_to_nulls(const Condition& start) const {
  if (!nullable_) return {{sql_, start}};
  return {{sql_, start, any_value()}, {sql_, at({})}};
}

Runs OrderTerm::beyond(const Value& position, bool ascending) const {
  if (stored_as_null(position)) return ascending ? Runs{{sql_, any_value()}} : Runs{};
  if (ascending) return {{sql_, strictly(position, true)}};
  if (indexed_ && is_text(*column_) && position.empty()) return nullable_ ? Runs{{sql_, at({})}} : Runs{};
  const std::optional<Value> before =
      indexed_ && column_->dictionary_order ? text_shortly_before(clip(position.text())) : std::nullopt;
  if (!before) return down_to_nulls(strictly(position, false));

  Runs runs = down_to_nulls(compare("<>", position) && compare("<=", *before));
  runs.insert(runs.begin(), {.start = compare(">", *before) && compare("<", position), .gathered = true});
  return runs;
}

Runs OrderTerm::from(const Value& value, bool ascending) const {
  Value start = comparable_with(*column_, value);
  if (is_text(*column_) && !indexed_) start = upper(start.text());
  if (ascending)
    return {stored_as_null(start) || (nullable_ && start.empty()) ? Run{} : Run{sql_, compare(">=", start)}};
  if (stored_as_null(start)) return {{sql_, at({})}};
  if (is_timestamp(*column_) && start.kind() == ValueKind::date) start = start.text() + " 23:59:59.9999";
  return down_to_nulls(compare("<=", start));
}

}  // namespace zelvor::db
