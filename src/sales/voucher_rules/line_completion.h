#pragma once

#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// What the save adds to the lines of a voucher that has its id: their numbers, from 1; open quantity and state;
// miles, payment condition, internal-tax rate and card number; on a new voucher also costs, list price and date. Sets
// the header's quantity. Lines without quantity or amount are dropped.
void complete_lines(suite::Context& context, Voucher& voucher, bool is_new);

}  // namespace zelvor::sales
