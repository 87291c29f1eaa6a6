/*
 * Holds the log's switches and its sink in one object shared across the application, and wraps a
 * database connection so that failed statements reach the log. A failure is first noted in the
 * context's state, then traced as a line, then thrown on to the caller. Lines are dropped while
 * the log is off or no sink is set.
 */
#include "suite/data/trace.h"

#include "runtime/concat.h"
#include "suite/data/application.h"
#include "suite/data/context.h"

namespace zelvor::suite {
namespace {

struct Tracing {
  Shared<DebugSwitches> switches;
  Shared<TraceSink> sink;
};

// Owns the real connection but only refers to the context, which therefore has to outlive it. Only
// execute reports failures; the other calls pass straight through.
class TracedConnection : public db::Connection {
 public:
  TracedConnection(Context& context, std::unique_ptr<db::Connection> connection)
      : context_(context), connection_(std::move(connection)) {}

  db::Result execute(std::string_view statement, std::span<const Value> values) override {
    try {
      return connection_->execute(statement, values);
    } catch (const db::DatabaseError& error) {
      context_.state<UnloggedErrors>() = {.runtime = "Falló una sentencia SQL", .engine = error.what()};
      context_.trace(concat("Error SQL: ", statement, " - ", error.what()));
      // Rethrows the same exception, so callers handle a failure as they would without the
      // wrapper.
      throw;
    }
  }
  void begin() override { connection_->begin(); }
  void commit() override { connection_->commit(); }
  void rollback() noexcept override { connection_->rollback(); }
  void set_options(const db::TransactionOptions& options) override { connection_->set_options(options); }

 private:
  Context& context_;
  std::unique_ptr<db::Connection> connection_;
};

}  // namespace

Shared<DebugSwitches>& debug_switches(Application& application) { return application.shared<Tracing>().switches; }

void set_trace_sink(Application& application, TraceSink sink) {
  application.shared<Tracing>().sink.set(std::move(sink));
}

void debug_log(Context& context, std::string_view text) {
  const Tracing& tracing = context.app.shared<Tracing>();
  if (!tracing.switches.get().activar) return;
  // Works on its own copy of the sink, so another thread may replace the sink while this call is
  // running. An empty one swallows the line.
  if (const TraceSink sink = tracing.sink.get()) sink(context, text);
}

std::unique_ptr<db::Connection> trace_failures(Context& context, std::unique_ptr<db::Connection> connection) {
  return std::make_unique<TracedConnection>(context, std::move(connection));
}

}  // namespace zelvor::suite
