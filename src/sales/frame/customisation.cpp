/*
 * Applies stored changes to a window's controls and records the layout that those changes are
 * based on. On opening, changes for everybody come first, then those of the user's groups, then
 * the user's own, so a later level overrides an earlier one. Each level goes through
 * apply_changes, which treats content and position separately. Capturing stores a row for the
 * window and one for each named control, then starts the editor.
 */
#include "sales/frame/customisation.h"

#include "runtime/concat.h"
#include "sales/frame/control_change.h"
#include "sales/frame/customisation_editor.h"
#include "suite/data/application.h"
#include "suite/data/security.h"
#include "suite/data/trace.h"
#include "tables/xventanas.h"
#include "tables/xventanas_items.h"

namespace zelvor::sales {
namespace {

using suite::Context;

// Used in both directions: a stored letter becomes an alignment here, and an alignment becomes a
// letter when a window is captured.
constexpr std::pair<const char*, ui::Align> justifications[] = {
    {"L", ui::Align::left}, {"R", ui::Align::right}, {"C", ui::Align::center}, {"D", ui::Align::decimal}};

// A change marked siempre holds for any request; otherwise the flag of the current request
// decides, so one with just en_alta is left out when a record is changed.
bool applies_to(const ControlChange& change, suite::Request request) {
  return change.siempre || (request == suite::InsertRecord && change.en_alta) ||
         (request == suite::ChangeRecord && change.en_cambio) || (request == suite::DeleteRecord && change.en_baja) ||
         (request == suite::ViewRecord && change.en_vista);
}

void change_content(Context& context, ui::Window& window, const ControlChange& change, suite::Request request) {
  ui::Control& control = window[change.nombre];
  // The whole content is set from one row, not just what differs. A user's row that was meant to
  // hide a control therefore also replaces the label and the required setting that a group's row
  // gave it.
  control.label(change.texto).hide(change.oculto).required(change.requerido);
  // Enabling a group reaches every control in it, so it is done only where it changes the group.
  if (control.look().disabled != (change.deshabilitado != 0)) control.disable(change.deshabilitado);
  // An initial value is for new records alone; on any other request it would overwrite the
  // record's own data.
  if (request != suite::InsertRecord || change.valor_alta.empty() || !control.takes_value()) return;
  try {
    // A stored value may not suit the control. The error is caught and shown, so the window can go
    // on opening and the remaining changes are still applied.
    window.set_text(change.nombre, change.valor_alta);
  } catch (const Error& error) {
    context.screen.message(concat("El valor de alta configurado para ", change.nombre, " no sirve.|", error.what()),
                           "Personalización", ui::Icon::warning);
  }
}

void change_position(ui::Control& control, const ControlChange& change) {
  // A control that was captured before it was ever drawn has no size, and stays in the layout.
  if (change.ancho > 0 && change.alto > 0) control.place_at({change.pos_x, change.pos_y, change.ancho, change.alto});
  // A letter that is not in the table leaves the alignment as it is.
  for (const auto& [letter, align] : justifications) {
    if (change.justificacion == letter) control.align(align);
  }
}

void apply_changes(Context& context, ui::Window& window, const std::string& procedure, suite::Request request,
                   Audience audience, std::string_view level) {
  for (const ControlChange& change : load_changes(context.sql, procedure, audience)) {
    // A stored name may no longer exist in the window, and everybody's rows include controls that
    // were captured but not changed; both are passed over.
    ui::Control* control = window.find(change.nombre);
    if (!control || !is_active(change)) continue;
    context.trace(concat("Se va a modificar el control: ", control->name(), " id:", control->id()));
    if (change.flag_modif == 1) {
      context.trace(concat("Se encontro una modificación ", level, "."));
      if (applies_to(change, request)) change_content(context, window, change, request);
    }
    // Position does not depend on the request, unlike content, so a control can move in a window
    // where its content change does not apply.
    if (change.flag_modif_pos == 1) {
      context.trace(concat("Se encontro una modificación de la posición ", level, "."));
      change_position(*control, change);
    }
  }
}

void trace_counts(Context& context, const ui::Window& window, const std::string& procedure) {
  // The queries and the line for each control are spent only while the debug switch is on.
  if (!suite::debug_switches(context.app).get().activar) return;
  const auto active_in = [&](std::string_view table) {
    return context.sql.value<int>(
        concat("select count(*) from ", table, " where id_ventana = ? and (flag_modif = 1 or flag_modif_pos = 1)"),
        procedure);
  };
  const int global = active_in("xventanas_items");
  context.trace(concat("se cargaron ", global, " controles para modificar del tipo globales."));
  // The second count has no filter by user number, so this total covers the rows of all groups and
  // users of the window, not just those about to be applied.
  context.trace(
      concat("se cargaron en total con los controles del usuario: ", global + active_in("xventanas_items_users"),
             " para modificar. PrimerCampo: ", 0, " UltimoCampo: ", window.controls().back()->id()));
  for (const ui::Control* control : window.controls()) {
    context.trace(concat("Control: ", control->id(), " Tipo: ", static_cast<int>(control->kind())));
  }
}

XventanasItems captured(const ui::Control& control, const std::string& procedure) {
  const ui::Look& look = control.look();
  XventanasItems row;
  row.id_ventana = procedure;
  row.nombre = control.name();
  row.nro_control = control.id();
  row.tipo_control = static_cast<int>(control.kind());
  row.texto = look.label;
  row.pos_x = control.place().x;
  row.pos_y = control.place().y;
  row.ancho = control.place().width;
  row.alto = control.place().height;
  // An alignment without a letter in the table leaves justificacion unset.
  for (const auto& [letter, align] : justifications) {
    if (look.align == align) row.justificacion = letter;
  }
  // The text of a masked control is kept out of the table, where it would be readable.
  if (control.takes_value() && !look.masked) row.valor_alta = control.text();
  row.oculto = look.hidden;
  row.requerido = look.required;
  row.deshabilitado = look.disabled;
  return row;
}

}  // namespace

void apply_window_customization(Context& context, ui::Window& window, const std::string& procedure,
                                suite::Request request) {
  const std::optional<Xventanas> stored = context.sql.find<Xventanas>(procedure);
  // A window that was never captured stays exactly as it was built, even its title.
  if (!stored) return;
  window.title = stored->titulo;
  context.trace("Antes de buscar los controles que se modificaron para la el procedimiento: " + procedure);
  trace_counts(context, window, procedure);
  // The order decides the outcome: if everybody's row labels a control A and the user's own labels
  // it B, the window shows B. Between two groups that change the same control, the later one in
  // the list wins.
  apply_changes(context, window, procedure, request, everybody, "global");
  for (const int group : suite::groups_of_user(context)) {
    context.trace(concat("Buscando modificaciones del usuario: ", context.user(), " por el grupo: ", group));
    apply_changes(context, window, procedure, request, group, "por grupo");
  }
  apply_changes(context, window, procedure, request, context.user(), "por usuario");
}

void capture_window_layout(Context& context, const ui::Window& window, const std::string& procedure) {
  db::Transaction transaction(context.sql);
  if (!context.sql.find<Xventanas>(procedure)) {
    Xventanas row;
    row.id_ventana = procedure;
    row.titulo = window.title;
    context.sql.insert(row);
  }
  for (const ui::Control* control : window.controls()) {
    // Rows that exist are kept with their changes, so capturing again adds just the controls that
    // are new. A control without a name is skipped, since changes find their control by name.
    if (control->name().empty() || context.sql.find<XventanasItems>(procedure, control->name())) continue;
    context.sql.insert(captured(*control, procedure));
  }
  transaction.commit();
  // The editor works in a context of its own, so the rows are committed before it starts. It takes
  // a copy of the procedure name, because this call may have returned by the time it runs.
  context.app.start([procedure](Context& own) { xventanas_config_call(own, procedure); });
}

}  // namespace zelvor::sales
