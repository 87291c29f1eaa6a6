#pragma once

#include "sales/receivables/exchange_receipt.h"

namespace zelvor::sales {

// What a save does first by itself: the totals, the automatic entry when the company books receipts and the entry is
// empty, and the automatic concept when there is none.
void complete_exchange_receipt(suite::Context& context, ExchangeReceipt& receipt);

// Throws Error with the first reason why a new receipt cannot be saved as it is.
void check_exchange_receipt(suite::Context& context, const ExchangeReceipt& receipt);
// The same for a stored receipt whose entry was corrected.
void check_exchange_receipt_entry(const ExchangeReceipt& receipt);

// An entry whose debit is not what was paid and withheld, or applied when that is more, is allowed once the user
// agrees.
bool entry_disagrees(const ExchangeReceipt& receipt);

// Stores a new receipt, all or nothing, and answers its transaction id. The receipt is left as it was.
int save_exchange_receipt(suite::Context& context, const ExchangeReceipt& receipt);

// Of a stored receipt only the entry may change, and only the entry is written again.
void save_exchange_receipt_entry(suite::Context& context, const ExchangeReceipt& receipt);

}  // namespace zelvor::sales
