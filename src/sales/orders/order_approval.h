#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// "Pedidos Pendientes de Aprobación": the orders that wait for approval, and those that wait for the laboratory.
void pedidos_confirmar(suite::Context& context);

}  // namespace zelvor::sales
