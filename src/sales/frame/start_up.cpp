/*
 * Sets up and takes down what the module shares across the application: the computer name, the
 * debug switches, the trace sink and the offer to add missing parameters. Two flags held by the
 * application let each half run once.
 */
#include "sales/frame/start_up.h"

#include <atomic>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "sales/frame/debug_log.h"
#include "sales/frame/debug_windows.h"
#include "sales/frame/parameter_window.h"
#include "suite/data/application.h"
#include "suite/data/parameters.h"
#include "suite/data/trace.h"

namespace zelvor::sales {
namespace {

// Shutting down does not reset started, so a later zelvor_init() still returns at once.
struct Lifecycle {
  std::atomic<bool> started = false;
  std::atomic<bool> shut_down = false;
};

void read_computer_name(suite::Context& context) {
  try {
    context.glo.nombre_equipo.set(os::computer_name());
  } catch (const Error& error) {
    // A name that cannot be read is reported, and start-up goes on without it.
    context.screen.message(concat("Error en GetComputerNameA|", error.what()), "Error", ui::Icon::stop);
  }
}

}  // namespace

void zelvor_init(suite::Context& context) {
  suite::Application& app = context.app;
  // exchange() sets the flag and returns its old value in one step, so of two simultaneous callers
  // only one goes on.
  if (app.shared<Lifecycle>().started.exchange(true)) return;
  read_computer_name(context);
  restore_debug_switches(app);
  suite::set_trace_sink(app, write_debug_line);
  if (app.setting("Parametros", "Interactivo") == "1") suite::offer_missing_parameters(app, ask_to_add_parameter);
}

void zelvor_kill(suite::Context& context) {
  if (context.app.shared<Lifecycle>().shut_down.exchange(true)) return;
  // Empty functions replace the ones that zelvor_init() installed.
  suite::set_trace_sink(context.app, {});
  suite::offer_missing_parameters(context.app, {});
}

}  // namespace zelvor::sales
