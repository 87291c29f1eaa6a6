#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// The invoices and notes that one user entered for one day.
void facturasporusuario(suite::Context& context);

}  // namespace zelvor::sales
