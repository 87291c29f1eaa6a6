#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// PLANEAMIENTO_REMITOS:FICHA: a sales contract delivered and invoiced in instalments. Its save writes a pending
// delivery note for each instalment and registers the contract. Made to insert; a stored note in the CBTES buffer is
// only shown.
void planeamiento_remitos_ficha(suite::Context& context);

}  // namespace zelvor::sales
