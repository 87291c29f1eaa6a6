/*
 * Builds the steps of scenes and keeps the list of those declared. A global Scenes object adds its
 * scenes to the registry as it is constructed, and declared_scenes() hands out the whole list.
 */
#include "gallery/scene.h"

#include "runtime/errors.h"
#include "suite/data/application.h"

namespace zelvor::gallery {
namespace {

std::vector<Scene>& registry() {
  // Created at first use, because Scenes objects in other files may be constructed before a plain
  // global here would be.
  static std::vector<Scene> scenes;
  return scenes;
}

}  // namespace

Step press(std::string control) { return {.kind = Step::Kind::press, .control = std::move(control)}; }

// An empty control means whatever has the focus.
Step type(std::string text) { return type({}, std::move(text)); }

Step type(std::string control, std::string text) {
  return {.kind = Step::Kind::type, .control = std::move(control), .text = std::move(text)};
}

Step key(ui::Key key) { return {.kind = Step::Kind::key, .key = key}; }

Step answer(std::string caption) { return {.kind = Step::Kind::answer, .text = std::move(caption)}; }

Step choose(std::string control, int index) {
  return {.kind = Step::Kind::choose, .control = std::move(control), .number = index};
}

Step click_row(std::string list, int row) {
  return {.kind = Step::Kind::click_row, .control = std::move(list), .number = row};
}

Opening from_menu(std::string procedure) {
  return [name = std::move(procedure)](Context& context) {
    // Looked up when the scene opens, since a declared scene is built before there is a catalogue.
    const suite::Procedure* found = context.app.catalogue.find(name);
    if (found == nullptr) throw Error("El módulo no tiene el procedimiento " + name + ".");
    // Set before the run, so that the procedure finds its menu's request in the context.
    context.request = found->menu.request;
    found->run(context, {});
  };
}

Scenes::Scenes(std::initializer_list<Scene> scenes) { registry().insert(registry().end(), scenes); }

const std::vector<Scene>& declared_scenes() { return registry(); }

}  // namespace zelvor::gallery
