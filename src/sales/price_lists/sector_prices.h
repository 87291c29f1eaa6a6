#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Gives the seats of one sector the same price, in the list that the PROD_LISTAS_PRECIOS buffer holds.
void precios_actualizar_por_sector(suite::Context& context);

}  // namespace zelvor::sales
