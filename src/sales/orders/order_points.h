#pragma once

#include <optional>

#include "sales/voucher_rules/voucher.h"
#include "suite/data/context.h"

// The customer's points, spent on an order as one negative line.
namespace zelvor::sales {

// What the points discount proposes: a tenth of the order's total, but no more than the customer has nor than a tenth
// of the lines that are no points. Points are units of national money, and whole.
Decimal points_to_discount(suite::Context& context, const Voucher& order, const Decimal& accumulated);

// The line that takes `points` off the order: one unit of the points product of the VAT code of the line with the
// largest net amount, at minus the points in the order's currency. Nothing when no line has a net amount above 0 or
// the company has no points product of its code.
std::optional<VoucherLine> points_line(suite::Context& context, const Voucher& order, const Decimal& points);

}  // namespace zelvor::sales
