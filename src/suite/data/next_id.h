#pragma once

#include <climits>
#include <string>

#include "db/sql.h"

// Tables whose ids are the highest one plus one.
namespace zelvor::suite {

template <db::Record R>
int next_id(db::Sql& sql, int R::*id) {
  const std::string table(R::table.name);
  const std::string column(col(id).column().name);
  const std::string highest = "select max(" + column + ") from " + table;
  const int last = sql.value<int>(highest);
  if (last < INT_MAX) return last + 1;
  // Somebody typed the largest id there is, so the highest gap below it is used. The next id is compared as it is
  // stored, so that its index finds it without reading the table.
  return 1 + sql.value<int>(highest + " a where " + column + " < ? and not exists (select 1 from " + table +
                                " b where b." + column + " = a." + column + " + 1)",
                            last);
}

// Gives the record the next id and inserts it; the one after, when another workstation took that meanwhile.
template <db::Record R>
void insert_with_next_id(db::Sql& sql, R& record, int R::*id) {
  for (;;) {
    record.*id = next_id(sql, id);
    try {
      return sql.insert(record);
    } catch (const db::DatabaseError& error) {
      if (error.kind() != db::DatabaseError::Kind::duplicate_key || next_id(sql, id) == record.*id) throw;
    }
  }
}

}  // namespace zelvor::suite
