#pragma once

#include <string>
#include <utility>
#include <vector>

#include "suite/framework/browse.h"

// Every pick list is a function bool(Context&, R& record, ...). It opens on the row whose key is in the record. When
// the user chooses a row it answers true with that whole row in the record; otherwise the record is as it was.
namespace zelvor::suite {

struct PickList {
  std::string procedure;
  std::string title;
  const db::Index* order = nullptr;
  std::vector<Browse::Column> columns;
  // Where typed text is looked for: anywhere in a text, or as the whole of a number.
  std::vector<db::Field> searched;
  Condition filter;
};

// True when a row was chosen; the view's records then hold it.
bool run_pick_list(Context& context, db::View view, PickList list);

// `view` is over `record`, and joins what the columns or the filter need.
template <db::Record R>
bool pick(Context& context, R& record, db::View view, PickList list) {
  R before = record;
  if (run_pick_list(context, std::move(view), std::move(list))) return true;
  record = std::move(before);
  return false;
}

template <db::Record R>
bool pick(Context& context, R& record, PickList list) {
  return pick(context, record, db::View{record}, std::move(list));
}

}  // namespace zelvor::suite
