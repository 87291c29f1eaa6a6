#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// PRESUPUESTOS:FICHA: a new quote, or the one in the CBTES buffer to change or to view. It answers RequestCompleted
// once a quote is stored, and leaves it in the buffer.
void presupuestos_ficha(suite::Context& context);
// PRESUPUESTO:NUEVO: the form on a new quote, whatever the buffer held.
void presupuesto_nuevo(suite::Context& context);

}  // namespace zelvor::sales
