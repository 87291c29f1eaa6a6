#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Processes that work the prices of every list out again.

// Rebuilds each active dependent list from its parent list or from the costs.
void precios_recalcular_listas(suite::Context& context);
// A product that has a parent takes the parent's prices.
void precios_actual_refe(suite::Context& context);
void precios_redondear(suite::Context& context);

// If the user agrees, has the database price products from their parents and presentations, and tells the outcome.
void update_referenced_prices(suite::Context& context, std::string_view question);

}  // namespace zelvor::sales
