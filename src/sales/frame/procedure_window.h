#pragma once

#include <string>
#include <vector>

#include "sales/frame/keyboard_navigation.h"
#include "sales/frame/presets.h"
#include "suite/data/audit.h"
#include "suite/framework/window_manager.h"

namespace zelvor::sales {

using namespace suite;

// The base of every window of the module. Deriving from it gives a window the lock time-out, customisation, hot keys,
// presets and the audit of its use; the window says only what is its own.
class ProcedureWindow : public WindowManager {
 public:
  // From its constructor: the variable starts with what this user left in it last time.
  void remember(std::string name, Variable variable);
  // The control is disabled for a user without that right.
  ui::Control needs_right(int right, ui::Control control);
  // The control, or tab, is hidden from such a user.
  ui::Control shown_with_right(int right, ui::Control control);
  // A date entry and its calendar button, which F3 presses too:
  //
  //   date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt.fecha_d}, "?CALENDARIO")
  ui::Control date_field(ui::Control entry, std::string button);
  // Under keyboard navigation, and no later than init(): Enter and Tab lead from one control to the other.
  void add_tab_stop(std::string from, std::string to) { tab_stops_.push_back({std::move(from), std::move(to)}); }

 protected:
  struct Traits {
    // Enter and the arrow keys move between controls.
    bool keyboard_navigation = false;
    // A form that may be started on a thread of its own takes GLO:ACCION when it is given no request.
    bool takes_handed_request = false;
  };

  ProcedureWindow(Context& context, std::string procedure, std::string title);
  ProcedureWindow(Context& context, std::string procedure, std::string title, Traits traits);

  // Around the save with which "Aceptar" ends the window: while it lives, that save closes the window's audit entry
  // as completed in its own transaction, and the window leaves it so when it closes as completed.
  [[nodiscard]] ClosedBySave closed_by_its_save();

  void prepare_frame() override;
  void open_frame() override;
  void close_frame() final;

  Traits traits;

 private:
  Presets presets_;
  std::vector<TabStop> tab_stops_;
  std::string audit_key_;
};

}  // namespace zelvor::sales
