#pragma once

#include "rows.h"

// The rows that each save with a floor has to write, as the save is specified, whatever it writes today: a figure
// sets the save against writing these, and fails it by anything that it writes beyond them.
namespace zelvor::bench::lists {

// A credit invoice of ten lines for a customer who pays a perception.
RowList invoice();
// A delivery note of the ten lines of an order.
RowList note();
// A new order, and a new quote, of ten lines.
RowList order();
RowList quote();
// A receipt in pesos of 50 dollar instalments, paid in cash.
RowList exchange_receipt();
// A receipt that gives cash for a customer's cheque.
RowList value_exchange();
// A contract plan of two lines in so many instalments, a note each.
RowList plan(int instalments);
// A counter sale of 20 items paid in cash.
RowList pos_sale();

// The tables of the sums that the database's triggers keep of the accounts and the points.
const std::vector<std::string>& kept_sums();

}  // namespace zelvor::bench::lists
