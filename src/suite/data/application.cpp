/*
 * Starts the threads of the process and keeps the objects they have in common. A started procedure
 * runs with a Context built on its own thread, while a shared object is made at its first request,
 * under one lock, and lives as long as the Application.
 */
#include "suite/data/application.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "suite/data/context.h"
#include "suite/data/translations.h"

namespace zelvor::suite {

struct Application::SharedObjects {
  // Recursive, because making one object may ask for another.
  std::recursive_mutex mutex;
  // A shared_ptr<void> made from a shared_ptr<T> still destroys its object as a T.
  std::map<std::type_index, std::shared_ptr<void>> objects;
};

Application::Application(Workstation station, Catalogue procedures, ui::Screen& screen)
    : workstation(std::move(station)),
      catalogue(std::move(procedures)),
      ini(workstation.windows_file.empty() ? workstation.folder + "/Ventanas.cfg" : workstation.windows_file),
      threads(screen),
      shared_(std::make_unique<SharedObjects>()) {}

// The threads quit before any member is destroyed, since a running procedure may still use the
// shared objects.
Application::~Application() { threads.quit(); }

int Application::start(std::function<void(Context&)> procedure, Handover handover) {
  return threads.start([this, procedure = std::move(procedure), handover = std::move(handover)](ui::Session& session) {
    session.set_translator([this](const std::string& text) { return translate(*this, text); });
    Context context(*this, session);
    context.handover = handover;
    procedure(context);
  });
}

std::string Application::setting(std::string_view section, std::string_view key) const {
  return workstation.setting ? workstation.setting(section, key) : std::string();
}

void* Application::find_shared(const std::type_info& type, std::shared_ptr<void> (*make)()) {
  const std::scoped_lock lock(shared_->mutex);
  // A new type gets an empty pointer here. If make() throws, it stays empty and the next request
  // tries again. Map references stay valid when a nested make() adds other types.
  std::shared_ptr<void>& object = shared_->objects[type];
  if (!object) object = make();
  return object.get();
}

}  // namespace zelvor::suite
