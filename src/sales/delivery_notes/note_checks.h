#pragma once

#include "sales/voucher_rules/save_checks.h"

namespace zelvor::sales {

// "VAL_STK_REMITOS": what the note delivers of each product, all its lines together, is in stock at the note's
// date, in its warehouses when it names them. A stored note's own lines do not count against it.
Verdict note_stock_suffices(suite::Context& context, const Voucher& note);

}  // namespace zelvor::sales
