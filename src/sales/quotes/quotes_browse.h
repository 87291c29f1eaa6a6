#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// PRESUPUESTOS: every quote, voided ones in red, to add, change, view, void and print.
void presupuestos(suite::Context& context);

}  // namespace zelvor::sales
