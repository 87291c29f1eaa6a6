#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// PLANEAMIENTO_REMITOS:FICHA: a sales contract delivered and invoiced in instalments. Its save writes a pending
// delivery note for each instalment and registers the contract. Made to insert; a stored note in the CBTES buffer is
// only shown.
void planeamiento_remitos_ficha(suite::Context& context);

}  // namespace zelvor::sales

namespace zelvor::sales {

// PLANEAMIENTO_REMITOS:RECALCULAR:FICHA: plans again what a customer still owes of the active contract. Its save voids
// the customer's pending notes of the plan's type and writes a note for each new instalment.
void planeamiento_remitos_recalcular_ficha(suite::Context& context);

}  // namespace zelvor::sales
