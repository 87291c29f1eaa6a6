#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "db/condition.h"
#include "db/table.h"

// The pieces that db/ writes its own statements from, and that statements written by hand elsewhere share.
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
// A column as the engine reads it without going along an index of it: a number plus 0, a text joined to ''.
std::string off_its_indexes(std::string_view column, bool is_text = false);
// " order by" those columns, the first, a number, off its indexes: the database sorts the few rows that a statement's
// keys found. Ordered by the columns of an index as they stand, it would walk the whole of that index for them, past
// the rows of the company's whole history.
std::string sorted_by(std::initializer_list<std::string_view> columns);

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
