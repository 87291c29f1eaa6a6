#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// The invoices with their lines, to print the exchange ticket of one. It needs an open cash period.
void ticketdecambio(suite::Context& context);

}  // namespace zelvor::sales
