/*
 * Gives a procedure thread its database connections, its state objects and short ways to
 * parameters, rights, the log and exported procedures. The main connection object is built with
 * the Context, the two extra ones at first use, and all of them go through the same tracing
 * connector.
 */
#include "suite/data/context.h"

#include "suite/data/application.h"
#include "suite/data/not_installed.h"
#include "suite/data/parameters.h"
#include "suite/data/security.h"
#include "suite/data/trace.h"

namespace zelvor::suite {

Context::Context(Application& application, ui::Session& session)
    : app(application),
      glo(application.glo),
      screen(session),
      sql(connector(), db::Dialect::named(application.workstation.engine)) {}

Context::~Context() = default;

db::Connector Context::connector() {
  // The connector keeps a pointer to this Context, so no connection made with it may outlive the
  // Context.
  return [this] { return trace_failures(*this, app.workstation.connector()); };
}

db::Sql& Context::probe() {
  if (!probe_) {
    probe_ = std::make_unique<db::Sql>(connector(), sql.dialect());
    // Zero seconds makes a held row fail at once instead of waiting, and the latest isolation lets
    // a probe see what others have committed since.
    probe_->set_options({.lock_timeout_seconds = 0, .isolation = db::Isolation::latest});
  }
  return *probe_;
}

db::Sql& Context::aside() {
  if (!aside_) aside_ = std::make_unique<db::Sql>(connector(), sql.dialect());
  return *aside_;
}

Value Context::param(std::string_view id) { return fetch_parameter(*this, id); }

int Context::user() const { return app.workstation.user; }

bool Context::has_right(int right, std::string_view denial) {
  if (is_granted(*this, right)) return true;
  if (!denial.empty()) screen.message(denial, "Acceso Denegado", ui::Icon::stop);
  return false;
}

void Context::trace(std::string_view text) { debug_log(*this, text); }

Value Context::call(std::string_view name, const Values& arguments) {
  if (const Procedure* procedure = app.catalogue.find(name)) return procedure->run(*this, arguments);
  not_installed(*this, "Ventas", name);
  return {};
}

int Context::start(std::function<void(Context&)> procedure) {
  const int thread = app.start(std::move(procedure), handover);
  // The new thread already has its own copy. Clearing the request and event here keeps them from
  // reaching the next procedure started, while the other fields of the handover stay.
  handover.accion = NoRequest;
  handover.evento = e_Ninguno;
  return thread;
}

void* Context::find_state(const std::type_info& type, std::shared_ptr<void> (*make)()) {
  for (const auto& [known, object] : state_) {
    if (*known == type) return object.get();
  }
  // The vector may move its pairs as it grows, but the objects stay where they are, so references
  // from state() and record() remain valid.
  return state_.emplace_back(&type, make()).second.get();
}

}  // namespace zelvor::suite
