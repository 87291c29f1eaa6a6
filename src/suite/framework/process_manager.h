#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "suite/framework/row_walker.h"
#include "suite/framework/window_manager.h"

namespace zelvor::suite {

// Runs a batch process in a window: its progress bar and its buttons to start, pause and cancel. The window closes
// with RequestCompleted after the last row. A run that fails leaves it open, ready to start over.
class ProcessManager {
 public:
  explicit ProcessManager(WindowManager& owner) : owner_(owner) {}

  // The foot of the window.
  ui::Layout layout();
  int rows_done() const { return walker_ ? walker_->rows_done() : 0; }

  // What a run does; asked when it starts.
  std::function<std::vector<Pass>()> passes;
  // Throws Error when the options will not do. They can be changed at any time, so it is asked before every turn.
  ui::Handler check;
  // The user has started, paused or continued the run, and no row was taken since.
  ui::Handler on_pressed;
  // The progress texts were just brought up to date.
  ui::Handler on_progress;

 private:
  void take_press();
  void take_tick();
  void set_running(bool running);
  void show_progress();

  WindowManager& owner_;
  std::optional<RowWalker> walker_;
  bool running_ = false;
  int percent_ = 0;
};

}  // namespace zelvor::suite
