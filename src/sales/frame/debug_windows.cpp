/*
 * Shows and edits the debug switches, in the window that displays a log line and in the
 * configuration window. Both build the same controls over a local copy of the switches and publish
 * it through the application's shared object. The message window publishes after each accepted
 * field, while the configuration window does so once, on accept, and also writes the ini section
 * that restore_debug_switches() reads back.
 */
#include "sales/frame/debug_windows.h"

#include "suite/data/application.h"
#include "suite/data/trace.h"
#include "ui/layout.h"
#include "ui/window.h"

namespace zelvor::sales {
namespace {

using namespace ui::layout;
using suite::DebugSwitches;

constexpr const char* ini_section = "Debug";

// Ties each ini key to the member it stands for. Saving and restoring both go through this table,
// so a new switch needs one entry here. The variables refer to the object handed in, which has to
// outlive the result.
std::vector<std::pair<const char*, Variable>> by_ini_key(DebugSwitches& it) {
  return {{"ActivarDbg", it.activar},
          {"Categoria", it.categoria},
          {"Fecha", it.fecha},
          {"Hora", it.hora},
          {"ErroresTarvin", it.errores_tarvin},
          {"ErroresMotor", it.errores_motor},
          {"Clip", it.clip},
          {"WinDebug", it.win_debug},
          {"Pantalla", it.pantalla},
          {"CatPantalla", it.cat_pantalla},
          {"Archivo", it.archivo},
          {"CatArchivo", it.cat_archivo},
          {"NombreArchivo", it.nombre_archivo}};
}

ui::Control category(std::string name, int& filter) {
  return Entry{std::move(name), "Categoría:", filter, "n3"}.tip("255: todas las categorías");
}

// The controls write straight into the object handed in, so it must live as long as the window.
ui::Control switch_controls(DebugSwitches& it) {
  return Row{
      Group{"Registro",
            Row{Check{"?GLO:DBG_ACTIVARDBG", "Activar", it.activar}, Stretch{},
                category("?GLO:DBG_CATEGORIA", it.categoria)},
            Check{"?GLO:DBG_FECHA", "Fecha", it.fecha}, Check{"?GLO:DBG_HORA", "Hora", it.hora},
            Check{"?GLO:DBG_ERRORESTARVIN", "Error Tarvin", it.errores_tarvin},
            Check{"?GLO:DBG_ERRORESMOTOR", "Error Motor", it.errores_motor}},
      Group{"Salidas", Check{"?GLO:DBG_WINDEBUG", "Win Debug", it.win_debug},
            Check{"?GLO:DBG_CLIP", "Protapapeles", it.clip},
            Row{Check{"?GLO:DBG_PANTALLA", "Pantalla", it.pantalla}, Stretch{},
                category("?GLO:DBG_CATPANTALLA", it.cat_pantalla)},
            Row{Check{"?GLO:DBG_ARCHIVO", "Archivo", it.archivo}, Stretch{},
                category("?GLO:DBG_CATARCHIVO", it.cat_archivo)},
            Form{Entry{"?GLO:DBG_NOMBREARCHIVO", "Nombre:", it.nombre_archivo}.width(28)}},
  };
}

}  // namespace

void show_debug_message(suite::Context& context, std::string text) {
  suite::Shared<DebugSwitches>& shared = suite::debug_switches(context.app);
  DebugSwitches switches = shared.get();
  ui::Window window(context.screen, "Mensaje al Usuario");
  window.build(Column{
      Row{Image{ui::Icon::information}.named("?IMAGE1"), Memo{"?LOC:MSG_PANTALLA", "", text}.read_only().lines(6)},
      switch_controls(switches),
      Buttons{Button{"?CONTINUAR", "CONTINUAR", [&] { window.close(); }}.is_default()},
  });
  // Each accepted field publishes the whole copy. The log reads the switches again after this
  // window closes, so switching the file on or off here already counts for the line being shown.
  for (ui::Control* control : window.controls()) {
    if (control->takes_value()) control->on_accepted([&] { shared.set(switches); });
  }
  // Starts on the button, so that the user can go on without stepping through the text and the
  // switches.
  window.select("?CONTINUAR");
  window.run();
}

void l_debug_config(suite::Context& context) {
  DebugSwitches switches = suite::debug_switches(context.app).get();
  ui::Window window(context.screen, "Configuración de Debug");
  // Nothing leaves the local copy before this runs, so cancelling drops the edits. The shared
  // switches change first, for the running program, and the ini entries follow for later runs.
  const auto accept = [&] {
    suite::debug_switches(context.app).set(switches);
    for (const auto& [key, value] : by_ini_key(switches)) context.app.ini.update(ini_section, key, value.get().text());
    window.close();
  };
  window.build(Column{
      switch_controls(switches),
      Buttons{Button{"?OK", "&Aceptar", accept}.icon(ui::Icon::accept).is_default(),
              Button{"?CANCEL", "&Cancelar", [&] { window.close(); }}.icon(ui::Icon::cancel).cancels()},
  });
  window.run();
}

void restore_debug_switches(suite::Application& application) {
  DebugSwitches switches;
  // The values are gathered in a local object and published together, so that readers of the
  // shared switches do not meet a half-restored set.
  for (const auto& [key, value] : by_ini_key(switches)) value.set(application.ini.fetch(ini_section, key));
  suite::debug_switches(application).set(switches);
}

}  // namespace zelvor::sales
