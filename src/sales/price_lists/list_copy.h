#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Copies a list into a new one, with its customers, customer types, users and items, all or nothing.
void precios_copiar(suite::Context& context);

}  // namespace zelvor::sales
