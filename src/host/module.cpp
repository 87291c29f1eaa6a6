/*
 * Loads the sales module's library, which fills a catalogue with its procedures, and runs
 * procedures from it. The catalogue comes first, as the start-up and shutdown procedures are
 * looked up by name in the application that holds it.
 */
#include "host/module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <chrono>
#include <future>

#include "runtime/errors.h"
#include "runtime/os.h"
#include "suite/data/context.h"

namespace zelvor::host {
namespace {

void run_and_wait(suite::Application& application, std::string_view name) {
  const suite::Procedure* procedure = application.catalogue.find(name);
  if (procedure == nullptr) throw Error("El módulo no tiene el procedimiento " + std::string(name) + ".");

  // The task keeps whatever the procedure throws, and `get` below throws it again on the waiting
  // thread.
  const auto task = std::make_shared<std::packaged_task<void(suite::Context&)>>(
      [procedure](suite::Context& context) { procedure->run(context, Values(procedure->arguments)); });
  std::future<void> outcome = task->get_future();
  application.start([task](suite::Context& context) { (*task)(context); });
  // The end of the thread is an event, so this wakes up.
  while (outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  outcome.get();
}

}  // namespace

suite::Catalogue load_module() {
  const std::string path = os::program_folder() + "/lib/" ZELVOR_MODULE;
  // RTLD_NOW resolves the functions at once, so a missing one fails here and not in the middle of
  // work. The library is never closed, since the catalogue's procedures run its code.
  void* library = dlopen(path.c_str(), RTLD_NOW);
  void* exports = library != nullptr ? dlsym(library, "zelvor_exports") : nullptr;
  if (exports == nullptr) {
    throw Error(std::string("No se puede cargar el módulo de ventas. Vuelva a instalar el programa.\n") + dlerror());
  }
  suite::Catalogue catalogue;
  reinterpret_cast<decltype(&zelvor_exports)>(exports)(catalogue);
  return catalogue;
}

void run_from_menu(const suite::Procedure& procedure, suite::Context& context) {
  // Set before the run, so that the procedure finds its request in the context.
  context.request = procedure.menu.request;
  procedure.run(context, {});
}

void start_up_module(suite::Application& application) { run_and_wait(application, "ZELVOR:INIT"); }

void shut_down_module(suite::Application& application) { run_and_wait(application, "ZELVOR:KILL"); }

}  // namespace zelvor::host
