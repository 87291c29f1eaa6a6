#pragma once

#include "suite/sales_reports/voucher_sheet.h"

namespace zelvor::suite {

// The sheet of a voucher with prices: its terms, lines, instalments and observations, and the totals at the foot.
ui::Report priced_sheet(Context& context, const PrintedVoucher& voucher, const SheetTitle& title);

}  // namespace zelvor::suite
