#pragma once

#include <vector>

#include "db/sql.h"
#include "ui/control.h"

namespace zelvor::suite {

// The rows of a short table for a drop-down list, by their description. Choosing one stores its `id`.
template <db::Record R, class Id>
std::vector<ui::Choice> choices_of(db::Sql& sql, Id R::*id, const Condition& where = {}) {
  std::vector<ui::Choice> choices;
  for (const R& row : sql.select<R>(where, R::por_descrip)) choices.push_back({row.descripcion, row.*id});
  return choices;
}

}  // namespace zelvor::suite
