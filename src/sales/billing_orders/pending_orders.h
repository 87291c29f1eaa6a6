#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// ORDENES_FACTURACION:GENERAR: the pending orders, to tag and turn into one billing order.
void ordenes_facturacion_generar(suite::Context& context);

// ORDENES_FACTURACION:FACTURAR: the pending billing orders, to tag and turn into an invoice or a delivery note.
void ordenes_facturacion_facturar(suite::Context& context);

}  // namespace zelvor::sales
