#pragma once

#include <span>

#include "sales/voucher_rules/voucher.h"
#include "suite/data/item_amounts.h"

namespace zelvor::sales {

using suite::calcular_item;
using suite::set_net_amount;

// calcular_item the other way round: the undiscounted price that gives the line's final amount. A quantity of 0 has no
// such price, and the line stays as it is.
void price_from_final_amount(CbtesItems& line);
// The same for a price that multiplies something else than the quantity.
void price_from_final_amount(CbtesItems& line, const Decimal& units);

// Whether the quantity goes beyond what was open on the line's order, where that is not allowed.
bool exceeds_open_quantity(suite::Context& context, const CbtesItems& line);

// "Total Cantidad:" counts whole units: the fraction is dropped after each line.
int total_quantity(std::span<const VoucherLine> lines);

}  // namespace zelvor::sales
