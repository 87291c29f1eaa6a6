#pragma once

#include <span>

#include "sales/voucher_rules/voucher.h"
#include "tables/productos.h"

namespace zelvor::sales {

// Sets a line's net amount, and its final amount and VAT from the net as given, before it is rounded.
void set_net_amount(CbtesItems& line, const Decimal& net);

// Calcular_Item: the discounted price and the amounts of a line. The product says whether the price multiplies the
// quantity, the packages or both. A line without a period gets the voucher's month.
void calcular_item(CbtesItems& line, const Productos& product, const Cbtes& cbt);
void calcular_item(db::Sql& sql, CbtesItems& line, const Cbtes& cbt);

// The other way round: the undiscounted price that gives the line's final amount. A quantity of 0 has no such price,
// and the line stays as it is.
void price_from_final_amount(CbtesItems& line);

// Whether the quantity goes beyond what was open on the line's order, where that is not allowed.
bool exceeds_open_quantity(suite::Context& context, const CbtesItems& line);

// "Total Cantidad:" counts whole units: the fraction is dropped after each line.
int total_quantity(std::span<const VoucherLine> lines);

}  // namespace zelvor::sales
