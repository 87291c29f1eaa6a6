#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// CLIENTES_CTACTE: one customer's account, pending, cancelled and as a statement. With calling event
// e_CtaCte_Cliente it opens on the handed-over customer.
void clientes_ctacte(suite::Context& context);

}  // namespace zelvor::sales
