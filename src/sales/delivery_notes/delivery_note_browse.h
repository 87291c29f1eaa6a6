#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// REMITOS: every delivery note of the business unit and branch, with all that can be done to one.
void remitos(suite::Context& context);

}  // namespace zelvor::sales
