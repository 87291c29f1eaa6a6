#pragma once

#include "sales/invoice_form/invoice_state.h"

namespace zelvor::sales {

// What follows the commit: the type's procedure, the print-outs, the authorisation, the financing credit and the
// collection. The voucher is stored by then, so a step that fails is shown and the next one still runs.
void finish_saved_invoice(InvoiceState& state);

}  // namespace zelvor::sales
