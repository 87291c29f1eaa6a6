#pragma once

#include <string>

#include "suite/data/context.h"
#include "ui/window.h"

// Any window can be changed without changing the program: for everybody, for a group or for one user.
namespace zelvor::sales {

// Gives a window that is about to open its stored title and changes. A user's own win over the groups', and those
// over everybody's.
void apply_window_customization(suite::Context& context, ui::Window& window, const std::string& procedure,
                                suite::Request request);

// Records the controls that have no row yet, which changes nothing, and starts the editor on a thread of its own.
void capture_window_layout(suite::Context& context, const ui::Window& window, const std::string& procedure);

}  // namespace zelvor::sales
