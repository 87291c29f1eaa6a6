#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// A menu of the four most used price processes.
void precios_actualizar(suite::Context& context);

}  // namespace zelvor::sales
