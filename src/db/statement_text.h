#pragma once

#include <cstddef>
#include <string>

#include "db/condition.h"
#include "db/table.h"

// The pieces that db/ writes its own statements from.
namespace zelvor::db {

// "?, ?, ?"
std::string placeholders(std::size_t count);
// " where ...", or nothing for the empty condition.
std::string where_clause(const Condition& condition);
bool is_name_character(char character);

// The statements for whole records of one table. Columns are in the table's order.
struct RecordStatements {
  std::string columns;
  std::string qualified_columns;
  // Compares each column of the primary key with a '?'.
  std::string key_condition;
  std::string select;
  std::string select_by_key;
  std::string insert;
  // Takes the updated columns, then the primary key.
  std::string update;
  std::vector<int> updated_columns;
  std::string remove;
};

// Written once for the whole process.
const RecordStatements& statements_of(const Table& table);

}  // namespace zelvor::db
