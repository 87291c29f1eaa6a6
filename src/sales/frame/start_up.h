#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// The host calls these once each, before and after everything else. A second call does nothing.
//
// Setting "Interactivo" of section "Parametros", at 1, has the user offered to add a parameter that is missing.
void zelvor_init(suite::Context& context);
void zelvor_kill(suite::Context& context);

}  // namespace zelvor::sales
