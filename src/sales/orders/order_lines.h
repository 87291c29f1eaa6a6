#pragma once

#include <set>
#include <string>
#include <string_view>

#include "sales/orders/order_save.h"
#include "sales/voucher_rules/new_lines.h"
#include "suite/data/context.h"

// Where the lines of an order come from, besides the item form: other vouchers, and the products that a line brings.
namespace zelvor::sales {

// The approved lines of the vouchers of tag set 300 with what each has open, zeros too, and the header of the first.
// Each line keeps its source's discount and remembers its source line, and what that had open.
void import_tagged_vouchers(suite::Context& context, Voucher& order, OpenWhenTaken& open_when_taken);

// The quote lines that the item selection left in GQ:DETALLE, up to the type's line maximum where the company
// enforces it. Each remembers its quote line, and what that had open when it was listed. The order is in the currency
// of the quote of the last line, at its rate, and takes that quote's purchase-order number when it has one; a line of a
// quote in another currency has its prices turned into the order's at its own quote's rate.
void import_selected_quote_lines(suite::Context& context, Voucher& order, int& added_lines,
                                 OpenWhenTaken& open_when_taken);

// The lines of another order of the customer, with what is open of them or their whole quantities. Lines with
// nothing to take are left out. Where the customer's category charges VAT, and is not of the exterior, a line goes at
// its product's present rate.
void import_order_lines(suite::Context& context, Voucher& order, const Cbtes& source, bool open_only);

// Parameter "Acompa_A_Desig": a list of quoted product codes, such as 'A-1','B-2'. Only codes are taken from it.
std::set<std::string> listed_products(std::string_view list);

// The components of the lines from `first_new` on that the company lists as going to nobody in particular lose
// their customer.
void clear_listed_component_customers(suite::Context& context, Voucher& order, std::size_t first_new);

}  // namespace zelvor::sales
