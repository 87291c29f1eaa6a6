#include "sales/frame/debug_log.h"

#include <mutex>
#include <utility>
#include <vector>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "runtime/picture.h"
#include "sales/frame/debug_windows.h"
#include "suite/data/application.h"
#include "suite/data/trace.h"

namespace zelvor::sales {
namespace {

using suite::Context;
using suite::DebugSwitches;

constexpr std::size_t file_line_length = 250;
constexpr std::size_t channel_line_length = 497;

// Every line of this module is of category 0.
bool lets_through(int filter) { return filter == 0 || filter == DebugSwitches::any_category; }

std::string stamped(const DebugSwitches& switches, std::string line) {
  const Timestamp moment = now();
  if (switches.hora) line = concat(moment.time.to_string(), " - ", line);
  if (switches.fecha) line = concat(replace_all(show(moment.date, "d06"), "/", "-"), " - ", line);
  return line;
}

// The default name stays for the rest of the process, also past midnight.
std::string file_name(Context& context) {
  suite::Shared<DebugSwitches>& shared = suite::debug_switches(context.app);
  DebugSwitches switches = shared.get();
  if (switches.nombre_archivo.empty()) {
    switches.nombre_archivo = show(today(), "d11") + ".LOG";
    shared.set(switches);
  }
  return switches.nombre_archivo;
}

// The file that could not be written, which is told of once and then left alone; another name is tried afresh.
struct UnwritableFile {
  std::mutex one_writer;
  std::string path;
};

void to_file(Context& context, const std::string& line) {
  const std::string name = file_name(context);
  const std::string path = name.starts_with('/') ? name : context.app.workstation.folder + "/" + name;
  UnwritableFile& unwritable = context.app.shared<UnwritableFile>();
  std::unique_lock lock(unwritable.one_writer);
  if (path == unwritable.path) return;
  const char* failure = os::file_exists(path) ? "Error al abrir el archivo:" : "Error al crear el archivo: ";
  try {
    os::append_to_file(path, "");
    failure = "Error al escribir en el archivo: ";
    os::append_to_file(path, clip(left(line, file_line_length)) + "\n");
  } catch (const Error& error) {
    unwritable.path = path;
    lock.unlock();
    context.screen.message(concat(failure, name, "|", error.what(), "||No se escribirán más líneas en ese archivo."),
                           "ERROR", ui::Icon::warning);
  }
}

// Lines for the screen traced while a transaction was open: a window waiting there would hold its locks.
struct HeldForScreen {
  std::vector<std::string> lines;
};

// Shows the held lines and then this one, once no transaction is open.
void to_screen(Context& context, const std::string& text) {
  std::vector<std::string>& held = context.state<HeldForScreen>().lines;
  held.push_back(replace_all(text, "|", "\n"));
  if (context.sql.in_transaction()) return;
  for (const std::string& line : std::exchange(held, {})) show_debug_message(context, line);
}

// Answers whether the file took the line.
bool route(Context& context, const std::string& text) {
  DebugSwitches switches = suite::debug_switches(context.app).get();
  const std::string line = switches.pantalla ? replace_all(text, "|", " ") : text;
  if (switches.clip) context.screen.set_clipboard(line);
  if (switches.win_debug) os::debug_output(left(line, channel_line_length));
  if (switches.pantalla && lets_through(switches.cat_pantalla)) {
    to_screen(context, text);
    switches = suite::debug_switches(context.app).get();
  }
  if (!switches.archivo || !lets_through(switches.cat_archivo)) return false;
  to_file(context, line);
  return true;
}

}  // namespace

void write_debug_line(Context& context, std::string_view text) {
  const DebugSwitches switches = suite::debug_switches(context.app).get();
  const auto errors = std::exchange(context.state<suite::UnloggedErrors>(), {});
  if (lets_through(switches.categoria) && route(context, stamped(switches, clip(text)))) return;
  if (switches.errores_tarvin && !errors.runtime.empty() && route(context, "Tarvin-Error: " + errors.runtime)) return;
  if (switches.errores_motor && !errors.engine.empty()) route(context, "Motor-Error: " + errors.engine);
}

}  // namespace zelvor::sales
