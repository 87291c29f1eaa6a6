#pragma once

#include <string>

#include "suite/data/context.h"

// The two windows in which the debug switches are set.
namespace zelvor::sales {

// Shows a line of the log and waits for "CONTINUAR". A switch changed here applies at once, until the program ends.
void show_debug_message(suite::Context& context, std::string text);

// What is accepted here is kept in "Ventanas.cfg" for later runs too.
void l_debug_config(suite::Context& context);
void restore_debug_switches(suite::Application& application);

}  // namespace zelvor::sales
