#pragma once

#include "sales/voucher_rules/voucher.h"
#include "suite/data/context.h"
#include "suite/data/item_amounts.h"
#include "suite/data/pending_units.h"

// What a billing order takes from the orders it is made from, and how its lines are stored.
namespace zelvor::sales {

// With "Ord_Fac_Val_Stk" 1, a line takes no more than the stock of its product that pending orders have not
// reserved, where its own order's reservation counts as available, and at worst nothing. Each line is capped on its
// own, and its amounts worked out again by `rules`.
void cap_to_stock(suite::Context& context, VoucherLine& line, const Cbtes& cbt, suite::LineRules rules);
// Every line of the billing order, where a line left with nothing is dropped.
void cap_to_stock(suite::Context& context, Voucher& billing_order, suite::LineRules rules);

// What the barcode reader may still add to the lines: of each product, what its orders have open beyond them.
suite::GqUbicacion room_on_orders(db::Sql& sql, const Voucher& billing_order);

// Stores a billing order that the form completed: all or nothing, as a delivery note is. A new one lowers what its
// lines took of their orders and links each of those lines to them, so that its void gives it back. Throws Error with
// the text to show.
void save_billing_order(suite::Context& context, Voucher& billing_order);

}  // namespace zelvor::sales
