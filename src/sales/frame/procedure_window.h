#pragma once

#include <string>

#include "suite/framework/window_manager.h"

namespace zelvor::sales {

using namespace suite;

// The base of every window of the module. Deriving from it gives a window the lock time-out, customisation, hot keys,
// its place in the open-windows list and the audit of its use; the window says only what is its own.
class ProcedureWindow : public WindowManager {
 public:
  // From its constructor: the variable starts with what this user left in it last time.
  void remember(std::string name, Variable variable);
  // The control is disabled for a user without that right.
  ui::Control needs_right(int right, ui::Control control);

 protected:
  struct Traits {
    // Enter and the arrow keys move between controls.
    bool keyboard_navigation = false;
    // A form that may be started on a thread of its own takes GLO:ACCION when it is given no request.
    bool takes_handed_request = false;
  };

  ProcedureWindow(Context& context, std::string procedure, std::string title);
  ProcedureWindow(Context& context, std::string procedure, std::string title, Traits traits);

  void prepare_frame() final;
  void open_frame() final;
  void close_frame() final;

  Traits traits;

 private:
  std::string audit_key_;
  int open_window_number_ = 0;
};

}  // namespace zelvor::sales
