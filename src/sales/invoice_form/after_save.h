#pragma once

#include "sales/invoice_form/invoice_state.h"
#include "sales/voucher_rules/line_products.h"

namespace zelvor::sales {

// What follows the commit: the type's procedure, the print-outs, the authorisation, the financing credit and the
// collection. The voucher is stored by then, so a step that fails is shown and the next one still runs. `products`
// are those of the lines as the save went by them.
void finish_saved_invoice(InvoiceState& state, const LineProducts& products);

}  // namespace zelvor::sales
