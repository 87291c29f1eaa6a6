#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// The user scans goods, a unit at a time, against what is pending in GCOL:GQ:UBICACION. On RequestCompleted
// GQ:DETALLE holds one line for each unit, and the pending quantities are what is left.
void fact_ingreso_cod_barras(suite::Context& context);

}  // namespace zelvor::sales
