#pragma once

#include <string>
#include <vector>

#include "sales/voucher_rules/save_checks.h"

// What an order must satisfy before it is stored, besides what the clerk is asked.
namespace zelvor::sales {

// "Ped_FormaPago": an order in cash carries values for its whole total, in national currency.
Verdict values_cover_total(suite::Context& context, const Voucher& order);
// Points may take off at most a tenth of the other lines.
Verdict points_within_limit(suite::Context& context, const Voucher& order);
// A coupon for a product needs a line of it; coupons and points together take off at most a tenth of the rest.
Verdict coupons_within_limit(suite::Context& context, const Voucher& order);
// "Nro_O_comp_req", "Cond_zlv_req", "Puerto_requerido".
Verdict required_fields_filled(suite::Context& context, const Cbtes& cbt);

// The item numbers of lines for another customer than the header's, joined by commas.
std::string lines_of_other_customers(const Voucher& order);

// "Ped_Val_Rep": how many lines of the customer's live orders of the last `months` months have that product.
int repeated_order_lines(suite::Context& context, const Cbtes& cbt, const std::string& product, int months);

}  // namespace zelvor::sales
