#pragma once

#include <string>
#include <vector>

#include "db/condition.h"

namespace zelvor::db {

// Rows that follow one another in an index.
struct Run {
  // The column whose value `start` bounds.
  std::string column{};
  Condition start{};
  // Keeps a descending run out of the NULLs.
  Condition floor{};
  // Few rows with no place in the index to start at: they are gathered and sorted.
  bool gathered = false;
  // It is bounded on no column but the first of the order.
  bool outermost = true;
};
using Runs = std::vector<Run>;

// One column of the order in which a view is read. NULL comes before every value.
//
// A position holds what position_sql() selects.
class OrderTerm {
 public:
  // A column as its index orders it.
  static OrderTerm indexed(const Field& field);
  // A column as the user expects it sorted: NULL among the zeros and blanks, and texts whatever their case.
  static OrderTerm sorted(const Field& field);

  const std::string& sql() const { return sql_; }
  std::string position_sql() const;
  // What a sort has to go by to give the order of the index.
  std::string sort_sql() const;

  Condition at(const Value& position) const;
  Runs beyond(const Value& position, bool ascending) const;
  // From a value that the user gave.
  Runs from(const Value& value, bool ascending) const;

 private:
  OrderTerm(const Column& column, std::string sql, bool nullable, bool indexed)
      : column_(&column), sql_(std::move(sql)), nullable_(nullable), indexed_(indexed) {}

  Condition compare(std::string_view sign, const Value& value) const;
  Condition any_value() const;
  Condition strictly(const Value& position, bool ascending) const;
  Runs down_to_nulls(const Condition& start) const;

  const Column* column_;
  std::string sql_;
  bool nullable_;
  bool indexed_;
};

// The column in SQL, with 0 or blank in place of NULL. A date stays as it is.
std::string without_null(const Field& field);

}  // namespace zelvor::db
