#pragma once

#include "suite/data/application.h"
#include "suite/data/catalogue.h"

namespace zelvor::host {

// Loads the sales module from beside the program, for the life of the process. Throws Error when it cannot.
suite::Catalogue load_module();

// As its menu entry does, on this thread.
void run_from_menu(const suite::Procedure& procedure, suite::Context& context);

// ZELVOR:INIT and ZELVOR:KILL. Each runs on a procedure thread, whose windows work while this waits for it, and
// throws Error if it failed.
void start_up_module(suite::Application& application);
void shut_down_module(suite::Application& application);

}  // namespace zelvor::host
