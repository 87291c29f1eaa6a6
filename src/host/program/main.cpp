#include <pthread.h>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "desktop/conversions.h"
#include "desktop/icons.h"
#include "desktop/theme.h"
#include "host/main_window.h"
#include "host/module.h"
#include "host/options.h"
#include "host/start_up_window.h"
#include "runtime/errors.h"
#include "runtime/os.h"

namespace zelvor::host {
namespace {

constexpr int bad_usage = 2;

// Qt aborts when it finds no screen.
void exit_without_screen(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  os::debug_output("zelvor: No se puede abrir la pantalla. Inicie el programa desde un escritorio gráfico.");
  std::_Exit(EXIT_FAILURE);
}

class Gui {
 public:
  static bool is_expected() {
    return !(os::environment("DISPLAY") + os::environment("WAYLAND_DISPLAY")).empty() &&
           os::environment("QT_QPA_PLATFORM") != "offscreen";
  }

  Gui() {
    qInstallMessageHandler(exit_without_screen);
    application_.emplace(count_, arguments_);
    qInstallMessageHandler(nullptr);
    QApplication::setQuitOnLastWindowClosed(false);
    desktop::theme::apply();
    QApplication::setWindowIcon(desktop::program_icon());
  }

 private:
  // The command line is ours alone.
  int count_ = 1;
  char name_[7] = "zelvor";
  char* arguments_[2] = {name_, nullptr};
  std::optional<QApplication> application_;
};

// Firebird takes SIGINT and SIGTERM for itself when it first opens a database, and would only close its connections
// and leave the windows open: the start-up window, a message that says why the program cannot start, or the main
// window. So, before any other thread starts, both are kept for one thread that ends the program as they would have.
void end_on_stop_signals() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  std::thread([stops] {
    int stop = 0;
    while (sigwait(&stops, &stop) != 0) {
    }
    std::signal(stop, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
    raise(stop);
  }).detach();
}

void show_warning(QWidget& window, const std::string& text) {
  QMessageBox box(QMessageBox::Warning, "Configuración", desktop::qt(text), QMessageBox::Ok, &window);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void check_can_open(const suite::Catalogue& catalogue, const std::string& name) {
  const suite::Procedure* procedure = catalogue.find(name);
  if (procedure == nullptr) throw Error("El módulo no tiene el procedimiento " + name + ". Consulte zelvor --list.");
  if (procedure->arguments > 0)
    throw Error(name + " necesita datos que le pasa otra ventana, y no se abre por sí solo.");
}

void work(const Options& options, std::optional<Gui>& gui) {
  suite::Catalogue catalogue = load_module();
  if (options.list) {
    for (const suite::Procedure& procedure : catalogue.procedures()) std::cout << procedure.name << '\n';
    return;
  }
  for (const std::string& name : options.procedures_to_open) check_can_open(catalogue, name);

  // Without a screen, what is wrong with the settings or the database is still said first.
  std::optional<StartUpWindow> starting;
  if (Gui::is_expected()) {
    gui.emplace();
    starting.emplace();
  }
  Settings settings(options.settings_file, options.overrides);
  const std::string warning = settings.warning();
  if (!warning.empty()) os::debug_output("zelvor: " + warning);
  const Company company(std::move(settings));

  if (!gui) gui.emplace();
  desktop::Desktop desktop;
  const auto application = company.open(std::move(catalogue), desktop, os::data_folder());
  start_up_module(*application);
  {
    QEventLoop loop;
    MainWindow window(company, *application, desktop);
    window.on_finished = [&] { loop.quit(); };
    window.show();
    starting.reset();
    if (!warning.empty()) show_warning(window, warning);
    for (const std::string& name : options.procedures_to_open) window.open(*application->catalogue.find(name));
    loop.exec();
  }
  shut_down_module(*application);
}

int run(const std::vector<std::string>& arguments) {
  std::optional<Options> options;
  std::optional<Gui> gui;
  try {
    options = Options::parse(arguments);
    options->help ? void(std::cout << Options::help_text()) : work(*options, gui);
    return EXIT_SUCCESS;
  } catch (const std::exception& failure) {
    os::debug_output(std::string("zelvor: ") + failure.what());
    if (!options) return bad_usage;
    if (!options->list && Gui::is_expected()) {
      if (!gui) gui.emplace();
      QMessageBox box(QMessageBox::Critical, "Zelvor", failure.what(), QMessageBox::Ok);
      box.setTextFormat(Qt::PlainText);
      box.exec();
    }
    return EXIT_FAILURE;
  }
}

}  // namespace
}  // namespace zelvor::host

int main(int argc, char** argv) {
  zelvor::host::end_on_stop_signals();
  return zelvor::host::run({argv + 1, argv + argc});
}
