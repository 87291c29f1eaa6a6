#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// PEDIDO:COPIAR: copies an order into a new one and opens it in the order form; a copy that the clerk abandons is
// voided. The source is left as it is.
void pedido_copiar(suite::Context& context, int id_trans);

// PEDIDO:REEMPLAZAR: the same, in the form's replace mode, whose save retires the replaced order.
void pedido_reemplazar(suite::Context& context, int id_trans);

// The order form's save of a replacement, inside its transaction: removes the links from the replaced order to its
// replacement and voids the replaced order. Throws when either fails, so that the save rolls back rather than commit
// the new order beside a live old one.
void retire_replaced_order(suite::Context& context, int replaced, int replacement);

}  // namespace zelvor::sales
