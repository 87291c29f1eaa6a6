#include "sales/frame/procedure_window.h"

#include <utility>

#include "suite/data/application.h"
#include "suite/data/audit.h"
#include "suite/data/open_windows.h"

namespace zelvor::sales {

ProcedureWindow::ProcedureWindow(Context& context, std::string procedure, std::string title)
    : ProcedureWindow(context, std::move(procedure), std::move(title), {}) {}

ProcedureWindow::ProcedureWindow(Context& context, std::string procedure, std::string title, Traits traits)
    : WindowManager(context, std::move(procedure), std::move(title)), traits(traits) {
  if (traits.takes_handed_request && request == NoRequest) request = context.handover.accion;
}

ui::Control ProcedureWindow::needs_right(int right, ui::Control control) {
  return control.enabled_when([granted = context.has_right(right)] { return granted; });
}

void ProcedureWindow::prepare_frame() {
  context.trace("Ingreso al Procedimiento: " + procedure());
  context.trace("Ingreso a la Ventana    : " + window.title);
}

void ProcedureWindow::open_frame() {
  OpenWindows& open_windows = context.app.shared<OpenWindows>();
  open_window_number_ = open_windows.add(context.screen.thread(), procedure(), window.title);
  window.on_activated = [this, &open_windows] { open_windows.set_current_thread(context.screen.thread()); };
  audit_key_ = audit_entry(context, procedure(), window.title, request);
}

void ProcedureWindow::close_frame() {
  if (open_window_number_ != 0) context.app.shared<OpenWindows>().remove(open_window_number_);
  if (!audit_key_.empty()) audit_exit(context, audit_key_, response);
}

}  // namespace zelvor::sales
