/*
 * Asks for one comparison per field in a window and joins the filled lines into a single condition
 * that all must meet. The window edits a copy of the lines; accepting builds the condition from
 * that copy and keeps both, while clearing empties the kept lines and the condition. The caller
 * learns from the result whether either was done, and cancelling changes nothing.
 */
#include "suite/framework/query_form.h"

#include "runtime/concat.h"
#include "runtime/errors.h"
#include "runtime/picture.h"
#include "ui/layout.h"
#include "ui/window.h"

namespace zelvor::suite {
namespace {

using namespace ui::layout;

// These values are what the drop-down choices carry and what each line stores as its comparison.
enum Comparison { equal, different, greater, at_least, less, at_most, contains, starts_with };

const std::vector<ui::Choice> comparisons{
    {"Igual a", equal},  {"Distinto de", different},     {"Mayor que", greater}, {"Mayor o igual que", at_least},
    {"Menor que", less}, {"Menor o igual que", at_most}, {"Contiene", contains}, {"Comienza con", starts_with}};

// "Pedido N°:" is a heading that ends as a label already.
std::string label_of(const std::string& heading) { return heading.ends_with(':') ? heading : heading + ":"; }

bool is_text(const db::Field& field) { return field.column().type->kind == ValueKind::text; }

// Named by their column, which does not move when the list's columns do.
std::string value_name(const db::Field& field) { return concat("?QBE:", field.sql()); }
std::string comparison_name(const db::Field& field) { return concat("?QBE:COMPARA:", field.sql()); }

}  // namespace

// Text fields start at "Contiene" and the others at "Igual a".
QueryByExample::QueryByExample(std::vector<QueryField> fields) {
  for (QueryField& field : fields) {
    const int comparison = is_text(field.field) ? contains : equal;
    lines_.push_back({std::move(field), comparison, {}});
  }
}

bool QueryByExample::ask(ui::Session& screen) {
  // The controls below are bound to the elements of this copy, so it must not grow or shrink while
  // the window is in use.
  std::vector<Line> lines = lines_;
  bool changed = false;
  ui::Window window(screen, "Filtro");
  std::vector<ui::Control> fields;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    fields.push_back(DropDown{comparison_name(lines[i].field.field), label_of(lines[i].field.heading),
                              lines[i].comparison, comparisons});
    fields.push_back(Entry{value_name(lines[i].field.field), "", lines[i].typed}.width(30));
  }
  // The whole condition is built before anything is kept. When a line cannot be read, the
  // exception leaves here with the previous query intact and the window not closed.
  const auto accept = [&] {
    Condition asked;
    for (const Line& line : lines) asked = asked && condition_of(window, line);
    lines_ = lines;
    condition_ = asked;
    changed = true;
    window.close();
  };
  // Works on the kept lines, not on the copy: their comparisons stay as last accepted and only the
  // typed values go.
  const auto clear = [&] {
    for (Line& line : lines_) line.typed.clear();
    condition_ = {};
    changed = true;
    window.close();
  };
  window.build(
      Column{Label{"", "Liste solo las filas que cumplen lo que indique (en blanco, no se compara):"},
             Form(std::move(fields)).columns(2),
             Buttons{Button{"?OK", "&Aceptar", accept}.icon(ui::Icon::accept).is_default(),
                     Button{"?LIMPIAR", "&Limpiar", clear}.icon(ui::Icon::remove),
                     Button{"?CANCEL", "&Cancelar", [&] { window.close(); }}.icon(ui::Icon::cancel).cancels()}});
  window.run();
  return changed;
}

// A blank line yields an empty condition, which adds no restriction to the others.
Condition QueryByExample::condition_of(ui::Window& window, const Line& line) {
  const std::string typed = trim(line.typed);
  if (typed.empty()) return {};
  const db::Field& field = line.field.field;
  // Both of these match a piece of text, so they return before the typed value is read by the
  // field's picture, which a fragment need not fit.
  if (line.comparison == contains) return field.contains_ignoring_case(typed);
  if (line.comparison == starts_with) return field.starts_with(typed);
  Value value;
  try {
    value = Picture::of(*field.column().type).read(typed);
  } catch (const Error&) {
    // Selects the entry that could not be read, so the user is at the right field when the error
    // is reported.
    window.select(value_name(field));
    throw;
  }
  switch (line.comparison) {
    case different:
      return field != value;
    case greater:
      return field > value;
    case at_least:
      return field >= value;
    case less:
      return field < value;
    case at_most:
      return field <= value;
    // Covers "equal"; the two text comparisons have already returned above.
    default:
      return field == value;
  }
}

}  // namespace zelvor::suite
