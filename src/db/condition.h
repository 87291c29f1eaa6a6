#pragma once

#include <string>
#include <string_view>

#include "db/table.h"
#include "runtime/value.h"

namespace zelvor::db {

// A search condition with its bound values. The empty condition lets every row through.
//
//   col(&Cbtes::id_cliente) == id && col(&CbtesTipos::compromete_factura).in({1, -1})
//   only_if(!desde.empty(), col(&Cbtes::fecha_d) >= desde)
//   Condition{"exists (select 1 from cbtes_items i where i.id_trans = cbtes.id_trans and i.lote = ?)", {lote}}
//
// Columns are qualified by the name of their table.
struct Condition {
  std::string sql;
  Values values;

  bool empty() const { return sql.empty(); }
  bool operator==(const Condition&) const = default;
};

// An empty side is left out of either.
Condition operator&&(const Condition& a, const Condition& b);
Condition operator||(const Condition& a, const Condition& b);
Condition operator!(const Condition& condition);
inline Condition no_row() { return {"1 = 0", {}}; }
inline Condition only_if(bool applies, Condition condition) { return applies ? std::move(condition) : Condition{}; }

// A column in a condition or an order. As in a record, NULL counts as 0, blank or the empty date. A Date compared
// with a date-and-time column stands for its whole day.
class Field {
 public:
  // `occurrence` 2 is the second time that a view joins the table.
  Field(const Table& table, const Column& column, int occurrence = 1)
      : table_(&table), column_(&column), occurrence_(occurrence) {}

  const Table& table() const { return *table_; }
  const Column& column() const { return *column_; }
  // CLIENTES.ID_CLIENTE, or CLIENTES2.ID_CLIENTE for the second occurrence.
  std::string sql() const;

  Condition operator==(const Value& value) const;
  Condition operator!=(const Value& value) const;
  Condition operator<(const Value& value) const;
  Condition operator<=(const Value& value) const;
  Condition operator>(const Value& value) const;
  Condition operator>=(const Value& value) const;
  Condition between(const Value& low, const Value& high) const;
  // No values: no row.
  Condition in(const Values& values) const;
  // These three take the text literally, % and _ included, and let every row through when it is blank.
  Condition starts_with(std::string_view text) const;
  Condition contains(std::string_view text) const;
  Condition contains_ignoring_case(std::string_view text) const;  // and the accents of vowels

 private:
  const Table* table_;
  const Column* column_;
  int occurrence_;
};

// The column whose field lies at that offset of the record; null when there is none.
const Column* column_at(const Table& table, std::ptrdiff_t offset);

template <Record R, class T>
Field col(T R::*member, int occurrence = 1) {
  static const R sample{};
  const auto offset = reinterpret_cast<const char*>(&(sample.*member)) - reinterpret_cast<const char*>(&sample);
  return {R::table, *column_at(R::table, offset), occurrence};
}

}  // namespace zelvor::db

namespace zelvor {
using db::col;
using db::Condition;
using db::only_if;
}  // namespace zelvor
