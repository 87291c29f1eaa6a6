#pragma once

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "suite/framework/browse.h"

// Every pick list is a function bool(Context&, R& record, ...). It opens on the row whose key is in the record. When
// the user chooses a row it answers true with that whole row in the record; otherwise the record is as it was.
namespace zelvor::suite {

// A field that typed text is looked for in. With a picture, the text may also be typed as the field is shown, a tax id
// with its dashes for one.
struct Searched {
  Searched(db::Field column, Picture typed_picture = {})
      : field(std::move(column)), typed_as(std::move(typed_picture)) {}

  db::Field field;
  Picture typed_as;
};

struct PickList {
  std::string procedure;
  std::string title;
  const db::Index* order = nullptr;
  std::vector<Browse::Column> columns;
  // Where typed text is looked for: anywhere in a text, or as the whole of a number.
  std::vector<Searched> searched;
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

// The usual list: a code and a description, in the order of the description.
template <db::Record R, class Code>
PickList described(R& record, Code R::*code, std::string procedure, std::string title, Condition filter = {}) {
  return {.procedure = std::move(procedure),
          .title = std::move(title),
          .order = &R::por_descrip,
          .columns = {{"Código", record.*code, std::is_integral_v<Code> ? "n_6" : "s50", 10},
                      {"Descripción", record.descripcion, "s255", 44}},
          .searched = {col(code), col(&R::descripcion)},
          .filter = std::move(filter)};
}

template <db::Record R, class Code>
bool pick(Context& context, R& record, Code R::*code, std::string procedure, std::string title, Condition filter = {}) {
  return pick(context, record, described(record, code, std::move(procedure), std::move(title), std::move(filter)));
}

// The same window with a mark column, over a table whose key is one code. It opens with `marked`, and changes that
// only when it answers true. With `needs_one`, accepting with nothing marked takes the selected row.
bool run_marking_list(Context& context, db::View view, PickList list, std::set<std::string>& marked, bool needs_one);

}  // namespace zelvor::suite
