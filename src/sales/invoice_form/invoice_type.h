#pragma once

#include <optional>

#include "sales/invoice_form/invoice_state.h"

namespace zelvor::sales {

// The types that an invoice may have: invoices, credit and debit notes of its customer's VAT category and of the
// working branch; of the one sign that its sources ask for; and, for a credit note for goods, with or without a
// return of stock as those goods were delivered or not. Nothing when the customer's VAT category is unusable, which
// it has said.
std::optional<Condition> invoice_types(InvoiceState& state);

}  // namespace zelvor::sales
