#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// What the customer still has on delivery notes not yet invoiced, and on consignment notes, as the parameters ask:
// each sum above 0 is told, and the customer's delivered items are then shown.
void warn_of_pending_notes(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
