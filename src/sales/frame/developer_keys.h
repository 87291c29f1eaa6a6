#pragma once

#include <string>

#include "suite/data/context.h"
#include "ui/window.h"

namespace zelvor::sales {

// The keys that every window has:
//
//   Ctrl+1, Ctrl+I   the procedure's name
//   Ctrl+2, Ctrl+D   the debug switches
//   Ctrl+3, Ctrl+W   the customisation editor, and a note with the focused control's name, which Ctrl+Shift+Right and
//                    Ctrl+Shift+Left then take from control to control
void add_developer_keys(suite::Context& context, ui::Window& window, const std::string& procedure);

}  // namespace zelvor::sales
