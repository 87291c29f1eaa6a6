#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// The transfers of this branch that are to be dispatched, and those bound for it that are to be received. The user
// tags some and checks their items off; then each tagged transfer takes the state of what is left open of it.
void trasnferenciasdepo_despacho(suite::Context& context);
void trasnferenciasdepo_recepcion(suite::Context& context);

}  // namespace zelvor::sales
