#pragma once

#include <span>

#include "db/table.h"
#include "runtime/value.h"

// Between the fields of a record and the values of its columns.
namespace zelvor::db {

// The type of a SMALLINT column. Its field is an int, which holds more than the column does.
extern const VariableType smallint_type;

Value column_value(const Column& column, const void* record);
Values key_values(const Index& key, const void* record);
// `row` has a value for each column, and then the row's version when the table's records carry one and it was read. An
// empty one clears the record.
void fill_record(const Table& table, std::span<const Value> row, void* record);

// The value as a kind that the column can be compared with, and not rounded. NULL gives 0, blank or empty.
Value comparable_with(const Column& column, const Value& value);
// NULL, or an empty date or time.
bool stored_as_null(const Value& value);

}  // namespace zelvor::db
