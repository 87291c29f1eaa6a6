#pragma once

#include "sales/voucher_rules/lots.h"

// The lot rules, with what the clerk must be told of their outcome.
namespace zelvor::sales {

// The line split over the lots in stock; nothing when there are none. It reports an expired lot, and whatever could
// not be placed.
VoucherLines place_in_lots(suite::Context& context, LotStock& stock, const VoucherLine& line);

// Lines copied from other vouchers, split over the lots in stock. Lines that name their lot have it first, wherever
// they stand; those that come from no voucher's line stay as they are.
VoucherLines copied_lines_in_lots(suite::Context& context, const Cbtes& cbt, const VoucherLines& lines);

// Controlar_Stock_Analisis: an analysis number is sold once and while in stock, and comes back only after it has
// left. False when the line is refused; some companies only want the warning.
bool accepts_analysis_number(suite::Context& context, const Voucher& voucher, const CbtesItems& line);

}  // namespace zelvor::sales
