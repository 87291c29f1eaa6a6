#pragma once

#include <vector>

#include "suite/data/context.h"

namespace zelvor::sales {

// After a voucher that may have drawn on them, each of those orders takes the state that its lines give and loses its
// tag; one none of whose lines was ever drawn on keeps its state. With `may_suspend`, and "Elegir_Est_Ped_Pend" 1,
// the user says whether an order left with open lines is partly fulfilled or suspended. A failure is told, as coming
// after the voucher was stored, and leaves that order as it was.
void set_fulfilled_states(suite::Context& context, const std::vector<int>& orders, bool may_suspend);

// PEDIDOS:FACTURAR: the open orders, to tag and turn into a delivery note or an invoice, whole or by chosen lines.
void pedidos_facturar(suite::Context& context);

}  // namespace zelvor::sales
