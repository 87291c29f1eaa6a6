#include "suite/framework/process_manager.h"

#include "runtime/concat.h"

namespace zelvor::suite {
namespace {

// The longest that a click waits for its answer, apart from the commit.
constexpr int turn_milliseconds = 80;

}  // namespace

ui::Layout ProcessManager::layout() {
  return Column{
      Row{Label{"?PROGRESS:PCTTEXT", "0 % completado"}.stretch(),
          Label{"?PROGRESS:USERSTRING", ""}.align(ui::Align::right).stretch()},
      Progress{"?PROGRESS:THERMOMETER", percent_},
      Buttons{Button{"?PAUSE", "Comenzar", [this] { take_press(); }}.icon(Icon::run),
              owner_.cancel_button("?PROGRESS:CANCEL")},
  };
}

void ProcessManager::take_press() {
  if (!running_) check();
  if (!walker_) walker_.emplace(owner_.context.sql, passes());
  set_running(!running_);
  on_pressed();
}

void ProcessManager::set_running(bool running) {
  running_ = running;
  const char* caption = running ? "Pausa" : walker_ ? "Continuar" : "Comenzar";
  owner_.window["?PAUSE"].label(caption).icon(running ? Icon::pause : Icon::run);
  // Turns follow each other at once; whatever the user did meanwhile is taken between two of them.
  running ? owner_.window.set_timer(0, [this] { take_tick(); }) : owner_.window.stop_timer();
}

void ProcessManager::take_tick() {
  std::optional<std::string> skipped;
  try {
    check();
  } catch (const std::exception&) {
    set_running(false);
    throw;
  }
  try {
    skipped = walker_->take_turn(turn_milliseconds);
  } catch (const std::exception&) {
    show_progress();
    walker_.reset();
    set_running(false);
    throw;
  }
  show_progress();

  // When row after row fails, this message is all that the user can reach.
  constexpr int go_on = 1;
  if (skipped && owner_.context.screen.ask(*skipped, {}, Icon::warning, {"&Continuar", "&Pausa"}) != go_on) {
    return set_running(false);
  }
  if (walker_->finished()) owner_.complete();
}

void ProcessManager::show_progress() {
  percent_ = walker_->percent();
  owner_.window["?PROGRESS:PCTTEXT"].label(concat(percent_, " % completado"));
  on_progress();
}

}  // namespace zelvor::suite
