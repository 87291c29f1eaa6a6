#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "suite/data/context.h"
#include "ui/keys.h"

// What the gallery takes pictures of. Each file of scenes/ declares those of one business area:
//
//   const Scenes quotes{
//       {"presupuestos-ficha", [](Context& context) { ... }, {type("?CBT:ID_CLIENTE", "2\t"), press("?OK")}},
//       {"presupuestos-alta", from_menu("PRESUPUESTOS"), {press("?INSERT")}},
//   };
//
// A scene runs on a fresh demonstration company, as its supervisor. The top window is pictured when the scene has
// opened and after each step, with each of its tabs the first time that it is seen. Every procedure that has a menu
// entry is a scene already, under its own name.
namespace zelvor::gallery {

using suite::Context;
using Opening = std::function<void(Context&)>;

struct Step {
  enum class Kind { press, type, key, answer, choose, click_row };

  Kind kind;
  std::string control;
  std::string text;
  ui::Key key;
  int number = 0;
};

// A button or check box.
Step press(std::string control);
// Into whatever has the focus, or into that field. '\t' is Tab and '\n' is Enter.
Step type(std::string text);
Step type(std::string control, std::string text);
Step key(ui::Key key);
// A button of a message box, or an item of a popup menu, by its caption without '&'.
Step answer(std::string caption);
// A tab of a sheet, or a choice of options or a drop-down, from 0.
Step choose(std::string control, int index);
// Among the rows in view, from 0.
Step click_row(std::string list, int row);

Opening from_menu(std::string procedure);

struct Scene {
  std::string name;
  Opening open;
  std::vector<Step> steps;
};

// Adds its scenes to the gallery.
struct Scenes {
  Scenes(std::initializer_list<Scene> scenes);
};

const std::vector<Scene>& declared_scenes();

}  // namespace zelvor::gallery
