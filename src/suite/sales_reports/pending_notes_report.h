#pragma once

#include "db/condition.h"

namespace zelvor::suite {

class Context;

// REMITOS:PEN:RPT: previews the delivery notes that the condition lets through and that are still pending, each
// with what is open of its lines. The condition may speak of the note, its type and its state.
void remitos_pen_rpt(Context& context, const Condition& listed);
// PEDIDOS:PEN:RPT: the same for orders.
void pedidos_pen_rpt(Context& context, const Condition& listed);
// PRESUPUESTOS:PEN:RPT: the same for quotes, which are pending also while they wait for approval.
void presupuestos_pen_rpt(Context& context, const Condition& listed);

}  // namespace zelvor::suite
