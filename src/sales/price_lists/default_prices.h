#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Processes that set the products' default price from a list.

// From list 1.
void precios_newlista(suite::Context& context);
// From the list that the user chooses; it also sets the price with VAT.
void precios_cargar_default(suite::Context& context);

}  // namespace zelvor::sales
