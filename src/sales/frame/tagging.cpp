/*
 * Lets the user mark vouchers in a browse by key, click or button. The tags are a set of ids
 * obtained from the context, and the mark column reads the same set that the commands change, so a
 * redraw is enough to show a change. The commands act on id_trans_, a reference to the variable
 * that holds the id of the browse's current row. That variable must outlive both this object and
 * the column.
 */
#include "sales/frame/tagging.h"

#include "ui/mark_column.h"

namespace zelvor::sales {
namespace {

using Tags = suite::TagSet<int>;
using ui::Icon;

// Position of the mark column in the browse: the list must have it first, or clicks on another
// column would flip the tag.
constexpr int mark_column = 0;

}  // namespace

suite::Browse::Column Tagging::column(suite::Context& context, const int& id_trans) {
  return ui::mark_column("", [&tags = suite::tagged_vouchers(context), &id_trans] {
    return tags.contains(id_trans) ? Icon::tagged : Icon::untagged;
  });
}

Tagging::Tagging(suite::Context& context, suite::Browse& browse, const int& id_trans)
    : context_(context), browse_(browse), id_trans_(id_trans), tags_(suite::tagged_vouchers(context)) {
  browse_.on_chosen = [this] { change_current(&Tags::flip); };
  browse_.on_clicked = [this](int column) {
    if (column == mark_column) change_current(&Tags::flip);
  };
}

ui::Control Tagging::list(std::string name) {
  return browse_.control(std::move(name)).on_key(ui::keys::space, [this] { change_current(&Tags::flip); });
}

ui::Control Tagging::buttons(Buttons set) {
  // The extended set adds inverting and the moves between tagged rows, and words two of the labels
  // differently.
  const bool extended = set == Buttons::extended;
  ui::Row row;
  const auto add = [&](std::string name, std::string label, Icon icon, ui::Handler action) {
    row.add(browse_.row_button(std::move(name), std::move(label), std::move(action)).icon(icon));
  };
  add("?TAGONE", "&Marcar", Icon::tagged, [this] { change_current(&Tags::tag); });
  add("?UNTAGONE", extended ? "&Des-Marcar" : "&Desmarcar", Icon::untagged, [this] { change_current(&Tags::untag); });
  if (extended) add("?FLIPONE", "&Invertir", Icon::refresh, [this] { change_current(&Tags::flip); });
  add("?TAGALL", "Marcar &Todos", Icon::tagged, [this] { tag_all(); });
  add("?UNTAGALL", extended ? "Des-Marcar T&odos" : "D&esmarcar Todos", Icon::untagged, [this] { untag_all(); });
  if (extended) {
    add("?FLIPALL", "I&vertir Todos", Icon::refresh, [this] { change_all(&Tags::flip); });
    add("?PREVTAG", "&Anterior Marcado", Icon::previous, [this] { go_to_tagged(db::Direction::backward); });
    add("?NEXTTAG", "&Próximo Marcado", Icon::next, [this] { go_to_tagged(db::Direction::forward); });
  }
  return row.add(ui::Stretch{});
}

void Tagging::clear() {
  tags_.clear();
  browse_.redraw();
}

void Tagging::clear_asking() {
  // With nothing tagged there is no question to ask.
  if (!tags_.empty() && context_.screen.confirm("¿Limpiar los registros marcados?")) clear();
}

void Tagging::tag_all() { change_all(&Tags::tag); }

// Goes through the rows of the browse only, whereas clear() empties the whole set, with the tags
// of rows not listed here.
void Tagging::untag_all() { change_all(&Tags::untag); }

void Tagging::change_current(Change change) {
  // Without a selected row, id_trans_ would not stand for a row that the user chose.
  if (!browse_.has_selection()) return;
  (tags_.*change)(id_trans_);
  browse_.redraw();
}

void Tagging::change_all(Change change) {
  // The action takes no argument: it relies on the browse having loaded each row's id into
  // id_trans_. Flipping rows 3 and 4 with 3 and 5 tagged leaves 4 and 5.
  browse_.for_each_row([&] { (tags_.*change)(id_trans_); });
  browse_.redraw();
}

void Tagging::go_to_tagged(db::Direction direction) {
  // An empty set goes straight to the message, without a search through the rows.
  if (tags_.empty() || !browse_.select_next(direction, [this] { return tags_.contains(id_trans_); })) {
    context_.screen.message("There are no more tagged records!", {}, Icon::warning);
  }
}

}  // namespace zelvor::sales
