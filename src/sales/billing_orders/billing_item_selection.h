#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// ORD_FACT:SELECCIONAR:ITEMS: the open lines of the orders of tag set 300 of one customer, to choose and hand to the
// billing-order form with e_Items_Seleccionados. After a billing order is saved it answers RequestCompleted, and
// GQ:DETALLE holds one row for each order drawn on, with only its transaction.
void ord_fact_seleccionar_items(suite::Context& context);

}  // namespace zelvor::sales
