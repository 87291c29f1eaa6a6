#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Every invoice, debit note and credit note, with all that can be done to one.
void facturas(suite::Context& context);

}  // namespace zelvor::sales
