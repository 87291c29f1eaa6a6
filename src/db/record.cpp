/*
 * Copies values between a record's memory and the rows of statements, by the offsets and types
 * that the Table lists. A column with a time offset is one timestamp in a row but two fields in
 * the record. The record pointers are untyped, so each must point to the record type that the
 * table describes.
 */
#include "db/record.h"

namespace zelvor::db {
namespace {

// One character more than the column holds compares as the whole text would, and still fits in an index key.
std::string shortened(const std::string& text, std::size_t size) {
  // With size 5, "abcdefgh" becomes "abcdez", while a text of six characters stays whole; size 0
  // sets no limit.
  return size == 0 || length(text) <= size + 1 ? text : left(text, size) + "z";
}

}  // namespace

// Known by its address: stored_value in sql.cpp checks the 16-bit range only where a column's type
// points to this very object.
constinit const VariableType smallint_type = variable_type<int>;

Value column_value(const Column& column, const void* record) {
  const auto* bytes = static_cast<const char*>(record);
  Value value = column.type->get(bytes + column.offset);
  if (column.time_offset == Column::no_time) return value;
  return Timestamp{value.date(), variable_type<Time>.get(bytes + column.time_offset).time()};
}

Values key_values(const Index& key, const void* record) {
  Values values;
  for (const int position : key.columns) values.push_back(column_value(key.table->columns[position], record));
  return values;
}

void fill_record(const Table& table, std::span<const Value> row, void* record) {
  auto* bytes = static_cast<char*>(record);
  const Value null;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const Column& column = table.columns[i];
    const Value& value = row.empty() ? null : row[i];
    column.type->set(bytes + column.offset, value);
    if (column.time_offset != Column::no_time) variable_type<Time>.set(bytes + column.time_offset, value);
  }
  if (table.version_offset == Table::unversioned) return;
  auto& version = *reinterpret_cast<RowVersion*>(bytes + table.version_offset);
  // The version follows the columns: with three columns it is row[3], and a row of just three
  // values sets 0.
  version.number = row.size() > table.columns.size() ? row[table.columns.size()].as<std::int64_t>() : 0;
}

Value comparable_with(const Column& column, const Value& value) {
  switch (column.type->kind) {
    case ValueKind::text:
      return shortened(clip(value.text()), column.type->size);
    case ValueKind::date:
    case ValueKind::timestamp:
      return value.kind() == ValueKind::timestamp ? value : Value(value.date());
    case ValueKind::time:
      return value.time();
    default:
      // A decimal stays one against an integer column: 2.5 is not cut to 2.
      return value.kind() == ValueKind::integer ? value : Value(value.decimal());
  }
}

bool stored_as_null(const Value& value) {
  switch (value.kind()) {
    case ValueKind::null:
      return true;
    case ValueKind::date:
    case ValueKind::timestamp:
      return value.date().empty();
    case ValueKind::time:
      return value.time().empty();
    default:
      return false;
  }
}

}  // namespace zelvor::db
