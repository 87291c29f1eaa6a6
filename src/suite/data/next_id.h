#pragma once

#include <string>

#include "db/sql.h"

// Tables whose ids are the highest one plus one.
namespace zelvor::suite {

template <db::Record R>
int next_id(db::Sql& sql, int R::*id) {
  return sql.value<int>("select max(" + col(id).sql() + ") from " + std::string(R::table.name)) + 1;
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
