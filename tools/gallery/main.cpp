/*
 * Plays the chosen scenes one after another and writes their pictures into a folder. run() picks
 * the scenes, points the user's folders at a temporary home and builds one demonstration company
 * there; take_pictures() then gives each scene a copy of it. The environment has to be set before
 * the company and the QApplication are created, because they may read it. A scene that fails is
 * reported and counted, the rest still run, and the exit status tells whether any failed.
 */
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>

#include "desktop/conversions.h"
#include "desktop/theme.h"
#include "gallery/photographer.h"
#include "host/main_window.h"
#include "host/module.h"
#include "runtime/os.h"

namespace zelvor::gallery {
namespace {

using desktop::qt;

constexpr const char* usage = R"(Usage: scripts/gallery FOLDER [NAME...]
       scripts/gallery --list

Writes a picture of every window, tab and print-out into FOLDER, without a screen. A NAME is that of a scene
(tools/gallery/scenes) or of a procedure in the menus; 'precios*' chooses all that start so.
)";

// This scene has no opening function; take_pictures() knows it by its name and never plays it.
const std::string main_window = "main-window";

std::vector<Scene> all_scenes(const suite::Catalogue& catalogue) {
  std::vector<Scene> scenes{{main_window}};
  for (const suite::Procedure& procedure : catalogue.procedures()) {
    if (!procedure.menu.area.empty()) scenes.push_back({procedure.name, from_menu(procedure.name)});
  }
  // One that is declared under a procedure's name takes its place.
  for (const Scene& declared : declared_scenes()) {
    // Names are compared as file names, since two scenes with the same one would overwrite each
    // other's pictures. A declared "precios" thus replaces a procedure "PRECIOS".
    std::erase_if(scenes,
                  [&](const Scene& scene) { return file_name(qt(scene.name)) == file_name(qt(declared.name)); });
    scenes.push_back(declared);
  }
  return scenes;
}

// Keeps the order of the names given, and a scene that two of them match is taken twice. A name
// that matches nothing is an error.
std::vector<Scene> scenes_named(std::vector<Scene> scenes, const std::vector<std::string>& names) {
  if (names.empty()) return scenes;
  std::vector<Scene> chosen;
  for (const std::string& name : names) {
    const std::size_t before = chosen.size();
    std::ranges::copy_if(scenes, std::back_inserter(chosen), [&](const Scene& scene) {
      const QString own = file_name(qt(scene.name));
      // file_name() drops the asterisk, so 'precios*' is left as the prefix "precios".
      return name.ends_with('*') ? own.startsWith(file_name(qt(name))) : own == file_name(qt(name));
    });
    if (chosen.size() == before) throw Error("no scene is named " + name + "; see --list");
  }
  return chosen;
}

void take_pictures(const Scene& scene, const suite::Catalogue& catalogue, const QString& company_file,
                   const QDir& output) {
  const QString stem = file_name(qt(scene.name));
  // Pictures of an earlier run go first, as it may have had more steps or tabs. The dot after the
  // stem spares scenes whose names merely begin alike, such as "precios-alta" beside "precios".
  for (const QString& old : output.entryList({stem + ".*png", stem + ".print*.pdf"}))
    QFile::remove(output.filePath(old));

  // Declared before the company and the application, so that the folder is removed only after both
  // have let go of the database.
  const QTemporaryDir folder;
  const QString database = folder.filePath("empresa.fdb");
  // What a scene writes stays in its own copy and cannot change the pictures of the next.
  if (!QFile::copy(company_file, database)) throw Error("cannot copy the company to " + database.toStdString());
  const host::Company company(host::Settings("", {{host::setting::database, database.toStdString()}}));

  Photographer photographer(output.filePath(stem));
  const auto application = company.open(catalogue, photographer, folder.path().toStdString());
  host::start_up_module(*application);
  if (scene.name != main_window) return photographer.play(scene, *application);
  host::MainWindow window(company, *application, photographer);
  window.show();
  photographer.save(window, {});
}

int run(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const suite::Catalogue catalogue = host::load_module();
  if (arguments == std::vector<std::string>{"--list"}) {
    for (const Scene& scene : all_scenes(catalogue)) std::cout << scene.name << '\n';
    return EXIT_SUCCESS;
  }
  // Also catches --list with further arguments, which the comparison above does not accept.
  if (arguments.empty() || arguments[0].starts_with('-')) {
    std::cerr << usage;
    return EXIT_FAILURE;
  }
  // Done before anything is created, so a mistyped name ends the run without touching the folder.
  const std::vector<Scene> scenes = scenes_named(all_scenes(catalogue), {arguments.begin() + 1, arguments.end()});
  os::create_directory(arguments[0]);

  // Nothing of the user's is read or written.
  const QTemporaryDir home;
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TEMP"})
    qputenv(variable, home.path().toUtf8());
  // A scene that opens a document must not start a program on the user's desktop.
  os::set_desktop_opener([](const std::string&) {});
  const QString company_file = home.filePath("demostracion.fdb");
  host::create_demonstration_company(company_file.toStdString(), {.forced_writes = false});

  // Qt chooses its platform when the QApplication is constructed, so this has no effect any later.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCREEN_FILE);
  qputenv("QT_LOGGING_RULES", "default.warning=false");
  const QApplication gui(argc, argv);
  desktop::theme::apply();

  int failures = 0;
  for (const Scene& scene : scenes) {
    try {
      take_pictures(scene, catalogue, company_file, QDir(qt(arguments[0])));
    } catch (const std::exception& failure) {
      std::cerr << "gallery: " << scene.name << ": " << failure.what() << '\n';
      ++failures;
    }
  }
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace zelvor::gallery

int main(int argc, char** argv) {
  try {
    return zelvor::gallery::run(argc, argv);
  } catch (const std::exception& failure) {
    std::cerr << "gallery: " << failure.what() << '\n';
    return EXIT_FAILURE;
  }
}
