#pragma once

#include "sales/voucher_dialogs/selected_lines.h"
#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// The lines as they will print: under the code by which the product is known outside, and one for each price.
SelectedLines printed_lines(db::Sql& sql, const std::vector<VoucherLine>& lines);

}  // namespace zelvor::sales
