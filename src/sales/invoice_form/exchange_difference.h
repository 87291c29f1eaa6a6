#pragma once

#include "sales/invoice_form/invoice_state.h"

namespace zelvor::sales {

// Turns each line of a voucher into one unit of the company's exchange-difference product, priced so that with its
// VAT and the customer's perceptions it comes to the voucher's total.
void rebuild_as_exchange_difference(InvoiceState& state);

}  // namespace zelvor::sales
