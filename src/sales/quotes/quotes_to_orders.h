#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// PEDIDOS:GENERAR: the approved quotes still to be ordered, to tag and turn into one order or one invoice, whole or
// by the lines chosen. Once the voucher is stored each quote it drew on is fulfilled, or partly while a line of it is
// open.
void pedidos_generar(suite::Context& context);

// PRESUP:SELECCIONAR:ITEMS: the approved open lines of the tagged quotes, of the customer of the first, for one order.
// After an order is stored it answers RequestCompleted, and GQ:DETALLE holds one row for each quote drawn on, with
// only its transaction.
void presup_seleccionar_items(suite::Context& context);

}  // namespace zelvor::sales
