/*
 * Stores a list's column arrangement per user, procedure, list and order, and puts it back when
 * that order is selected. Selecting saves the outgoing format before loading the next, and the
 * copy kept from the last load or save tells whether there is anything to write. The popup menu
 * can also apply the format of another order, open the column window or drop the format.
 */
#include "suite/framework/list_formats.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/framework/column_setup.h"
#include "tables/xlistas_formatos.h"

namespace zelvor::suite {
namespace {

using Format = std::vector<ui::ColumnFormat>;

constexpr const char* application_name = "ZELVOR";

// "2,120,0;0,0,1": column, width and whether it is hidden, in the order shown.
std::string to_text(const Format& format) {
  std::vector<std::string> columns;
  for (const ui::ColumnFormat& it : format) columns.push_back(concat(it.column, ",", it.width, ",", it.hidden));
  return join(columns, ";");
}

// Reads back what to_text() writes. One entry without exactly three parts discards the whole text:
// "2,120,0;0,1" gives an empty format, not one with column 2 alone.
Format from_text(std::string_view text) {
  Format format;
  for (const std::string& column : split(text, ';')) {
    const std::vector<std::string> parts = split(column, ',');
    if (parts.size() != 3) return {};
    format.push_back({Value(parts[0]).integer(), Value(parts[1]).integer(), parts[2] == "1"});
  }
  return format;
}

Condition of_list(Context& context, const std::string& procedure, const ui::List& list) {
  return col(&XlistasFormatos::id_usuario) == context.user() && col(&XlistasFormatos::aplicacion) == application_name &&
         col(&XlistasFormatos::procedimiento) == procedure && col(&XlistasFormatos::lista) == list.name();
}

}  // namespace

ListFormats::ListFormats(Context& context, std::string procedure, ui::List& list)
    : context_(context), procedure_(std::move(procedure)), list_(list) {
  list_.add_to_menu([this] { return menu(); });
}

// Order 0 is stored as "Formato1". The save must come before the name changes, or the old order's
// columns would be written under the new order's name.
void ListFormats::select(int order) {
  const std::string name = concat("Formato", order + 1);
  if (name == name_) return;
  save();
  name_ = name;
  const auto stored = context_.sql.first<XlistasFormatos>(of_list(context_, procedure_, list_) &&
                                                          col(&XlistasFormatos::nombre) == name);
  list_.set_format(stored ? from_text(stored->formato) : Format{});
  // Read back from the list, so that save() compares like with like and writes nothing until the
  // format changes.
  saved_ = list_.format();
}

void ListFormats::save() {
  if (name_.empty() || list_.format() == saved_) return;
  saved_ = list_.format();
  XlistasFormatos row;
  row.id_usuario = context_.user();
  row.aplicacion = application_name;
  row.procedimiento = procedure_;
  row.lista = list_.name();
  row.nombre = name_;
  row.formato = to_text(saved_);

  // The old row is replaced by a delete and an insert, which one transaction makes take effect
  // together.
  db::Transaction transaction(context_.sql);
  context_.sql.remove_where<XlistasFormatos>(of_list(context_, procedure_, list_) &&
                                             col(&XlistasFormatos::nombre) == name_);
  // An empty format leaves no row, and select() then gives the list an empty format again.
  if (!saved_.empty()) context_.sql.insert(row);
  transaction.commit();
}

std::vector<ui::MenuAction> ListFormats::menu() {
  std::vector<ui::MenuAction> actions;
  for (const auto& stored : context_.sql.select<XlistasFormatos>(of_list(context_, procedure_, list_))) {
    if (stored.nombre == name_) continue;
    // The action holds its own copy of the row, since it runs after this loop has ended. The name
    // in use does not change, so the next save writes the borrowed columns under the current
    // order.
    actions.push_back({"Usar " + stored.nombre, [this, stored] { list_.set_format(from_text(stored.formato)); }});
  }
  actions.push_back({"Configurar columnas...", [this] { set_up_columns(context_.screen, list_); }});
  actions.push_back({"Restaurar formato original", [this] { list_.set_format({}); }, !list_.format().empty()});
  return actions;
}

}  // namespace zelvor::suite
