#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "db/condition.h"
#include "db/table.h"

// The pieces that db/ writes its own statements from.
namespace zelvor::db {

// "?, ?, ?"
std::string placeholders(std::size_t count);
// " where ...", or nothing for the empty condition.
std::string where_clause(const Condition& condition);

bool is_name_character(char character);
// The length of the literal, quoted name or comment that the text starts with; otherwise 1.
std::size_t token_length(std::string_view text);
// Where `name` stands in `sql` with no letter before it.
std::size_t find_name(std::string_view sql, std::string_view name, std::size_t from = 0);
void replace_name(std::string& sql, const std::string& name, const std::string& replacement);
// The conditions that && has put together.
std::vector<Condition> conjuncts_of(const Condition& condition);

// The statements for whole records of one table. Columns are in the table's order.
struct RecordStatements {
  std::string columns;
  std::string qualified_columns;
  // Compares each column of the primary key with a '?'.
  std::string key_condition;
  std::string select;
  std::string select_by_key;
  // The same, with the row's version after the columns, for a table whose records carry one; else as above.
  std::string versioned_columns;
  std::string versioned_select;
  std::string versioned_select_by_key;
  std::string insert;
  // Takes the updated columns, then the primary key.
  std::string update;
  std::vector<int> updated_columns;
  std::string remove;
};

// The pseudo-column that holds a row's version on Firebird.
inline constexpr std::string_view record_version_column = "RDB$RECORD_VERSION";

// Written once for the whole process.
const RecordStatements& statements_of(const Table& table);

}  // namespace zelvor::db
