#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// REMITO:CONFIRMAR: the note of that transaction takes the delivery-note type that the user chooses, and is printed.
void remito_confirmar(suite::Context& context, int id_trans);

// REMITOS:DESPACHO: the notes to dispatch, and those dispatched to take back to complete.
void remitos_despacho(suite::Context& context);

}  // namespace zelvor::sales
