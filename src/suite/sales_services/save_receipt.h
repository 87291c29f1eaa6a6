#pragma once

#include "runtime/errors.h"
#include "suite/sales_services/receipt.h"

namespace zelvor::suite {

class Context;

// An instalment was collected or voided elsewhere since it was read.
struct DebtChanged : Error {
  using Error::Error;
};

// Throws Error with the reason why the receipt cannot be saved as it is.
void check_receipt(Context& context, const Receipt& receipt);

// Checks and stores it, all or nothing, and answers its transaction id. It shows nothing, and leaves the receipt as
// it was, so a save that failed can be repeated. anular_cbte undoes all of it.
int save_receipt(Context& context, const Receipt& receipt);

}  // namespace zelvor::suite
