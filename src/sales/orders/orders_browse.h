#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// "Pedidos -  Administrador": every order, and what can be done with one by hand.
void pedidos(suite::Context& context);

}  // namespace zelvor::sales
