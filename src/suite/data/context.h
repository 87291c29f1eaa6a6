#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "db/sql.h"
#include "suite/data/constants.h"
#include "suite/data/globals.h"
#include "ui/session.h"

namespace zelvor::suite {

class Application;

// What one procedure thread works with. It is passed down, never kept globally and never shared.
class Context {
 public:
  Context(Application& application, ui::Session& session);
  ~Context();

  // The parameter of that id, in the kind of its type. A missing one is reported and reads as blank.
  Value param(std::string_view id);
  // The same, as a whole number, and as a switch that any number but 0 turns on.
  int param_int(std::string_view id) { return param(id).integer(); }
  bool param_on(std::string_view id) { return param(id).as<bool>(); }
  std::string param_text(std::string_view id) { return trim(param(id).text()); }

  // The current user's number; -1 when nobody is logged in.
  int user() const;
  // A right that is not granted is denied. With a text, a denial shows it.
  bool has_right(int right, std::string_view denial = {});

  // A line for the debug log, which keeps it only while that is switched on. Never a secret.
  void trace(std::string_view text);

  // An exported procedure by its name, for folders that may not include each other. One that no module exports
  // tells the user so and leaves RequestCancelled.
  Value call(std::string_view name, const Values& arguments = {});
  // Runs it on a thread of its own, which takes over the handed-over request and calling event.
  int start(std::function<void(Context&)> procedure);

  // This thread's buffer of a table, through which exported forms and pick lists take and leave a row.
  // record<Clientes, 2>() is CLIENTES2. Everything else keeps its records in variables of its own.
  template <db::Record R, int number = 1>
  R& record() {
    return state<Numbered<R, number>>().record;
  }

  // This thread's one T, made at first use: a queue that several procedures fill and read.
  template <class T>
  T& state() {
    static const auto make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return *static_cast<T*>(find_state(typeid(T), make));
  }

  // Connections of this thread besides `sql`, for short transactions of their own beside its open one. Those of
  // `probe()` only read, never wait for a lock and are refused a row that another transaction holds, so it can ask
  // whether any transaction holds a key without queueing behind it; those of `aside()` wait as usual.
  db::Sql& probe();
  db::Sql& aside();

  Application& app;
  Globals& glo;
  ui::Session& screen;
  db::Sql sql;
  Handover handover;
  // GLOBALREQUEST and GLOBALRESPONSE.
  Request request = NoRequest;
  Response response = NoResponse;

 private:
  template <class R, int>
  struct Numbered {
    R record;
  };

  void* find_state(const std::type_info& type, std::shared_ptr<void> (*make)());
  db::Connector connector();

  std::unique_ptr<db::Sql> probe_;
  std::unique_ptr<db::Sql> aside_;

  std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> state_;
};

}  // namespace zelvor::suite
