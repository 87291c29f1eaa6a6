/*
 * Wraps the life of a window in the services that the module's windows share. The constructor
 * settles the request, translations and lock time-out; prepare_frame() applies the customisation
 * and traces the entry; open_frame() adds the keys and opens the audit entry. close_frame() closes
 * that entry and stores the presets, using the audit key that open_frame() left. A derived window
 * that overrides prepare_frame() or open_frame() must call the base version to keep these
 * services.
 */
#include "sales/frame/procedure_window.h"

#include <utility>

#include "runtime/concat.h"
#include "sales/frame/calendar.h"
#include "sales/frame/customisation.h"
#include "sales/frame/developer_keys.h"
#include "sales/frame/lock_timeout.h"
#include "suite/data/audit.h"
#include "suite/data/translations.h"

namespace zelvor::sales {

ProcedureWindow::ProcedureWindow(Context& ctx, std::string procedure, std::string title)
    : ProcedureWindow(ctx, std::move(procedure), std::move(title), {}) {}

// The presets take the name from this->procedure(), because the parameter has already been moved
// into the base.
ProcedureWindow::ProcedureWindow(Context& ctx, std::string procedure, std::string title, Traits given_traits)
    : WindowManager(ctx, std::move(procedure), std::move(title)),
      traits(given_traits),
      presets_(ctx, this->procedure()) {
  // A request given explicitly wins over the one handed over.
  if (given_traits.takes_handed_request && request == NoRequest) request = ctx.handover.accion;
  load_translations(ctx);
  set_lock_timeout(ctx);
}

void ProcedureWindow::remember(std::string name, Variable variable) { presets_.remember(std::move(name), variable); }

ui::Control ProcedureWindow::needs_right(int right, ui::Control control) {
  // The right is looked up once, when the control is built; the condition then repeats that
  // answer.
  return control.enabled_when([granted = context.has_right(right)] { return granted; });
}

ui::Control ProcedureWindow::shown_with_right(int right, ui::Control control) {
  return context.has_right(right) ? control : control.visible_when([] { return false; });
}

ui::Control ProcedureWindow::date_field(ui::Control entry, std::string button) {
  return sales::date_field(context, window, std::move(entry), std::move(button));
}

void ProcedureWindow::prepare_frame() {
  apply_window_customization(context, window, procedure(), request);
  context.trace("Ingreso al Procedimiento: " + procedure());
  context.trace("Ingreso a la Ventana    : " + window.title);
}

void ProcedureWindow::open_frame() {
  add_developer_keys(context, window, procedure());
  // The filter receives a copy of the stops, so one added after this has no effect.
  if (traits.keyboard_navigation) navigate_by_keyboard(window, tab_stops_);
  audit_key_ = audit_entry(context, procedure(), window.title, request);
}

ClosedBySave ProcedureWindow::closed_by_its_save() { return {context, audit_key_}; }

void ProcedureWindow::close_frame() {
  try {
    // An entry that the window's own save has closed is left as it is. If the audit fails here,
    // the presets are not stored either.
    if (!audit_key_.empty() && !audit_was_closed_by_save(context, audit_key_, response)) {
      audit_exit(context, audit_key_, response);
    }
    presets_.store();
  } catch (const std::exception& error) {
    // What the window saved is committed by now; told only of a failure, the clerk would enter it again.
    if (response != RequestCompleted) throw;
    context.screen.message(
        concat("Lo grabado quedó guardado: no lo ingrese de nuevo.|No se pudo registrar la salida de la ventana en "
               "la auditoría ni sus opciones.||",
               error.what()),
        "Atención", Icon::warning);
  }
}

}  // namespace zelvor::sales
