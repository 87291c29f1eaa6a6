#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// RECIBOS: the receipts of the business unit, to enter, view, void while their cash period is open, and print.
void recibos(suite::Context& context);

// The receipts that the working context lets the list show. With "Filtrar_Suc_Rec" = 1 the current branch narrows
// them too.
Condition receipts_of_context(suite::Context& context);

}  // namespace zelvor::sales
