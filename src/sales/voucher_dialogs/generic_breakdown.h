#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Offers the generic products of GQ:DETALLE as the presentations that are in stock. The rows that the user marks
// replace the queue's; cancelling leaves it as it was.
void productos_desglosar_genericos(suite::Context& context);

}  // namespace zelvor::sales
