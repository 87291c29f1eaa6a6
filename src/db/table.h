#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/variable.h"

// The descriptions that the record generator writes for each table. Only db/ looks inside them.
namespace zelvor::db {

struct Column {
  static constexpr std::ptrdiff_t no_time = -1;

  std::string_view name;
  const VariableType* type;
  // Where its field lies in the record.
  std::ptrdiff_t offset;
  // A TIMESTAMP column X is the two fields x_d and x_t; this is where the second lies.
  std::ptrdiff_t time_offset = no_time;
  bool nullable = false;
  bool blob = false;
  // A text that is ordered as in a dictionary, whatever its case, rather than by its bytes.
  bool dictionary_order = false;
};

// The version of a row that the engine keeps, as it was read with its record: on Firebird the transaction that wrote
// it. No insert or update writes it. Two records are equal by their columns, whatever versions they were read at.
struct RowVersion {
  // 0 when it is not known: the record was not read by itself, or the engine keeps no version.
  std::int64_t number = 0;

  bool known() const { return number != 0; }
  bool operator==(const RowVersion&) const { return true; }
};

struct Table;

// An order of a table's rows that an index serves.
struct Index {
  const Table* table;
  // Positions in the table's columns. A key that is not unique ends with the primary key, so every order is total.
  std::span<const int> columns;
  std::string_view ascending_name;
  // Empty when the order is never read backwards.
  std::string_view descending_name;
};

template <class R>
struct Key : Index {};

struct Table {
  static constexpr std::ptrdiff_t unversioned = -1;

  std::string_view name;
  std::span<const Column> columns;
  const Index* primary_key;
  // All of them, the primary one included.
  std::span<const Index* const> keys{};
  // Where the record's RowVersion lies, for a table whose records carry one.
  std::ptrdiff_t version_offset = unversioned;
};

// A generated struct, such as Clientes: typed fields, `static const Table table`, and a `static const Key<Clientes>`
// for each key.
template <class R>
concept Record = std::same_as<decltype(R::table), const Table>;

}  // namespace zelvor::db
