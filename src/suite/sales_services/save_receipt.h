#pragma once

#include "suite/sales_services/receipt.h"
#include "suite/sales_services/receipt_rows.h"

namespace zelvor::suite {

class Context;

// Throws Error with the reason why the receipt cannot be saved as it is.
void check_receipt(Context& context, const Receipt& receipt);

// Checks and stores it, all or nothing, and answers its transaction id. It shows nothing, and leaves the receipt as
// it was, so a save that failed can be repeated. anular_cbte undoes all of it.
int save_receipt(Context& context, const Receipt& receipt);

}  // namespace zelvor::suite
