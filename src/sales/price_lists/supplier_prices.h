#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Processes over the products of one supplier. Supplier 0 means the products that have none.

// Replaces their offers by one bonus or surcharge, or sets their bonuses or prices to 0.
void precios_bonifica_actualizar(suite::Context& context);
// Sets their mark-up, and prices them from their cost.
void precios_actualizar_utilidad(suite::Context& context);
// Gives those of one colour the same price.
void precios_actualizar_por_letra(suite::Context& context);

}  // namespace zelvor::sales
