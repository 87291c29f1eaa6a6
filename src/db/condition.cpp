#include "db/condition.h"

#include <fmt/core.h>

#include <algorithm>

#include "db/record.h"
#include "db/statement_text.h"

namespace zelvor::db {
namespace {

// Firebird takes fewer than 1500 values in one list.
constexpr std::size_t longest_list = 1000;

Condition every_row() { return {"1 = 1", {}}; }
Condition is_null(const Field& field) { return {field.sql() + " is null", {}}; }

Condition combine(const Condition& a, std::string_view word, const Condition& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  Condition both{fmt::format("({}) {} ({})", a.sql, word, b.sql), a.values};
  both.values.insert(both.values.end(), b.values.begin(), b.values.end());
  return both;
}

// A value as one column is compared with it.
class Operand {
 public:
  Operand(const Field& field, const Value& value) : field_(field), value_(comparable_with(field.column(), value)) {}

  const Value& value() const { return value_; }
  // How the 0, blank or empty date that NULL stands for compares with it.
  std::weak_ordering null_order() const { return comparable_with(field_.column(), {}).compare(value_); }
  bool is_whole_day() const {
    return field_.column().time_offset != Column::no_time && value_.kind() == ValueKind::date && !value_.empty();
  }

  // These say nothing of the rows whose column is NULL.
  Condition equal() const {
    if (stored_as_null(value_)) return no_row();
    return is_whole_day() ? at_least() && at_most() : compare("=", value_);
  }
  Condition different() const {
    return stored_as_null(value_) || is_whole_day() ? below() || above() : compare("<>", value_);
  }
  Condition below() const { return stored_as_null(value_) ? no_row() : compare("<", value_); }
  Condition at_most() const { return stored_as_null(value_) ? no_row() : compare_with_end("<="); }
  Condition above() const { return stored_as_null(value_) ? not_null() : compare_with_end(">"); }
  Condition at_least() const { return stored_as_null(value_) ? not_null() : compare(">=", value_); }

 private:
  Condition not_null() const { return {field_.sql() + " is not null", {}}; }
  Condition compare(std::string_view sign, const Value& value) const {
    return {fmt::format("{} {} ?", field_.sql(), sign), {value}};
  }
  Condition compare_with_end(std::string_view sign) const {
    if (!is_whole_day()) return compare(sign, value_);
    // The last day of the calendar has no next one.
    if (value_.date() == Date(9999, 12, 31)) return sign == ">" ? no_row() : not_null();
    return compare(sign == ">" ? ">=" : "<", value_.date() + 1);
  }

  const Field& field_;
  Value value_;
};

Condition with_nulls_if(bool nulls_pass, const Field& field, const Condition& condition) {
  if (!nulls_pass || !field.column().nullable) return condition;
  return condition == no_row() ? is_null(field) : condition || is_null(field);
}

// A pattern longer than a text column, or one with other than ASCII against a column that is no text (whose values
// read as digits, signs and separators, and which the engine cannot compare with such characters).
bool matches_nothing(const Field& field, std::string_view text) {
  const VariableType& type = *field.column().type;
  if (type.kind != ValueKind::text && !field.column().blob) {
    return std::ranges::any_of(text, [](const char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  }
  return type.kind == ValueKind::text && type.size > 0 && length(clip(text)) > static_cast<std::size_t>(type.size);
}

constexpr std::pair<std::string_view, std::string_view> accented_vowels[] = {{"Á", "A"}, {"É", "E"}, {"Í", "I"},
                                                                             {"Ó", "O"}, {"Ú", "U"}, {"Ü", "U"}};

Condition like(std::string_view expression, std::string_view before, std::string_view text) {
  std::string pattern(before);
  for (const char character : text) {
    if (character == '%' || character == '_' || character == '\\') pattern += '\\';
    pattern += character;
  }
  return {fmt::format("{} like ? escape '\\'", expression), {pattern + "%"}};
}

}  // namespace

Condition operator&&(const Condition& a, const Condition& b) { return combine(a, "and", b); }
Condition operator||(const Condition& a, const Condition& b) { return combine(a, "or", b); }

Condition operator!(const Condition& condition) {
  if (condition.empty()) return no_row();
  // Plain "not" would also leave out the rows for which a NULL makes the condition unknown.
  return {fmt::format("case when {} then 1 else 0 end = 0", condition.sql), condition.values};
}

std::string Field::sql() const {
  if (occurrence_ == 1) return fmt::format("{}.{}", table_->name, column_->name);
  return fmt::format("{}{}.{}", table_->name, occurrence_, column_->name);
}

Condition Field::operator==(const Value& value) const {
  const Operand operand(*this, value);
  return with_nulls_if(operand.null_order() == 0, *this, operand.equal());
}

Condition Field::operator!=(const Value& value) const {
  const Operand operand(*this, value);
  return with_nulls_if(operand.null_order() != 0, *this, operand.different());
}

Condition Field::operator<(const Value& value) const {
  const Operand operand(*this, value);
  return with_nulls_if(operand.null_order() < 0, *this, operand.below());
}

Condition Field::operator<=(const Value& value) const {
  const Operand operand(*this, value);
  return with_nulls_if(operand.null_order() <= 0, *this, operand.at_most());
}

Condition Field::operator>(const Value& value) const {
  const Operand operand(*this, value);
  return with_nulls_if(operand.null_order() > 0, *this, operand.above());
}

Condition Field::operator>=(const Value& value) const {
  const Operand operand(*this, value);
  if (stored_as_null(operand.value())) return every_row();
  return with_nulls_if(operand.null_order() >= 0, *this, operand.at_least());
}

// Not SQL's "between": Firebird would start an index scan at its lower end even when a page begins further on.
Condition Field::between(const Value& low, const Value& high) const {
  const Operand from(*this, low);
  const Operand to(*this, high);
  return with_nulls_if(from.null_order() >= 0 && to.null_order() <= 0, *this, from.at_least() && to.at_most());
}

Condition Field::in(const Values& values) const {
  Condition any;
  Values listed;
  const auto close_list = [&] {
    if (!listed.empty()) any = any || Condition{fmt::format("{} in ({})", sql(), placeholders(listed.size())), listed};
    listed.clear();
  };
  for (const Value& value : values) {
    const Operand operand(*this, value);
    if (operand.is_whole_day() || (column_->nullable && operand.null_order() == 0)) {
      any = any || *this == value;
    } else {
      listed.push_back(operand.value());
    }
    if (listed.size() == longest_list) close_list();
  }
  close_list();
  return any.empty() ? no_row() : any;
}

Condition Field::starts_with(std::string_view text) const {
  const std::string start = clip(text);
  if (start.empty()) return {};
  if (matches_nothing(*this, start)) return no_row();
  const Condition matches = like(sql(), "", start);
  if (column_->blob || column_->type->kind != ValueKind::text) return matches;
  // No index serves a bound pattern, but one serves the range of texts that it can match.
  return between(start, start + to_utf8(U'\U0010FFFF')) && matches;
}

Condition Field::contains(std::string_view text) const {
  if (clip(text).empty()) return {};
  return matches_nothing(*this, text) ? no_row() : like(sql(), "%", clip(text));
}

Condition Field::contains_ignoring_case(std::string_view text) const {
  if (clip(text).empty()) return {};
  if (matches_nothing(*this, text)) return no_row();
  std::string expression = fmt::format("upper({})", sql());
  std::string wanted = upper(clip(text));
  for (const auto& [accented, plain] : accented_vowels) wanted = replace_all(wanted, accented, plain);
  // Only a text has accented vowels to fold: a number or a date reads as ASCII, which the engine cannot compare with
  // them.
  const bool text_column = column().type->kind == ValueKind::text || column().blob;
  for (const auto& [accented, plain] : accented_vowels) {
    if (text_column && wanted.find(plain) != std::string::npos) {
      expression = fmt::format("replace({}, '{}', '{}')", expression, accented, plain);
    }
  }
  return like(expression, "%", wanted);
}

const Column* column_at(const Table& table, std::ptrdiff_t offset) {
  const auto found = std::ranges::find_if(table.columns, [&](const Column& column) {
    return column.offset == offset || (column.time_offset != Column::no_time && column.time_offset == offset);
  });
  return found == table.columns.end() ? nullptr : &*found;
}

}  // namespace zelvor::db
