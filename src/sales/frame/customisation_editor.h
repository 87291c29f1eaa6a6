#pragma once

#include <string>

#include "suite/data/context.h"

namespace zelvor::sales {

// Lets a supervisor say which controls of a captured window change, how, and for whom. What is saved shows the next
// time that the window opens.
void xventanas_config_call(suite::Context& context, const std::string& procedure);

}  // namespace zelvor::sales
