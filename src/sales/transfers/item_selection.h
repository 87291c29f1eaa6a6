#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// The user checks off the open lines of the tagged transfers, by hand or by scanning them, and then dispatches or
// receives them. Completed when the process has run; the tags are left as they were.
void transf_despacho_seleccionar_items(suite::Context& context);
void transferencias_seleccionar_items(suite::Context& context);

}  // namespace zelvor::sales
