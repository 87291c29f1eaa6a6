#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "db/connection.h"
#include "suite/data/globals.h"

// What lies behind Context::trace: the switches, and the place where the module plugs in its log.
namespace zelvor::suite {

class Application;
class Context;

// The Glo:Dbg_ values.
struct DebugSwitches {
  // As a filter, lets the lines of every category through.
  static constexpr int any_category = 255;

  bool activar = false;
  int categoria = 0;
  bool fecha = false;
  bool hora = false;
  bool errores_tarvin = false;
  bool errores_motor = false;
  bool clip = false;
  bool win_debug = false;
  bool pantalla = false;
  int cat_pantalla = 0;
  bool archivo = false;
  int cat_archivo = 0;
  Text<120> nombre_archivo;
};

Shared<DebugSwitches>& debug_switches(Application& application);

// Receives each line, on the thread that wrote it, while the log is switched on.
using TraceSink = std::function<void(Context&, std::string_view text)>;
void set_trace_sink(Application& application, TraceSink sink);
void debug_log(Context& context, std::string_view text);

// The thread's failures that the log has yet to tell of: context.state<UnloggedErrors>().
struct UnloggedErrors {
  std::string runtime;
  std::string engine;
};

// The same connection, tracing the text (never the values) of each statement that fails.
std::unique_ptr<db::Connection> trace_failures(Context& context, std::unique_ptr<db::Connection> connection);

}  // namespace zelvor::suite
