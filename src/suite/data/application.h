#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "db/sql.h"
#include "runtime/ini_file.h"
#include "suite/data/catalogue.h"
#include "suite/data/globals.h"
#include "ui/procedure_threads.h"

namespace zelvor::suite {

class Context;

// What the host knows before anything opens.
struct Workstation {
  db::Connector connector;
  // GLO:MOTORDB
  std::string engine = "FIREBIRD";
  // -1 when nobody is logged in.
  int user = -1;
  // Where "Ventanas.cfg", logs and the other files of this user's work go.
  std::string folder;
  // What the windows remember between runs (tabs, settings), when the company keeps it apart from `folder`.
  std::string windows_file;
  // GETXSYS: the suite's system settings, such as "Server", "User", "Pass" and "Database" of section "DB".
  std::function<std::string(std::string_view section, std::string_view key)> setting;
};

// Everything that the threads of one process share. All of it is safe to use from any of them.
class Application {
 public:
  Application(Workstation workstation, Catalogue catalogue, ui::Screen& screen);
  // Quits the threads that still run.
  ~Application();

  // Runs a procedure on a thread of its own, with a Context of its own, and answers the thread's number.
  int start(std::function<void(Context&)> procedure, Handover handover = {});

  // GETXSYS; blank when the workstation has no such setting.
  std::string setting(std::string_view section, std::string_view key) const;

  // The process's one T (parameters, tag sets, translations), made at first use. T does its own locking.
  template <class T>
  T& shared() {
    static const auto make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return *static_cast<T*>(find_shared(typeid(T), make));
  }

  const Workstation workstation;
  const Catalogue catalogue;
  Globals glo;
  // "Ventanas.cfg"
  IniFile ini;
  ui::ProcedureThreads threads;

 private:
  struct SharedObjects;

  void* find_shared(const std::type_info& type, std::shared_ptr<void> (*make)());

  std::unique_ptr<SharedObjects> shared_;
};

}  // namespace zelvor::suite
