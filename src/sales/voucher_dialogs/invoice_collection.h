#pragma once

#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// Opens a receipt for the customer of an invoice just saved, if "Fact_Cancel_Rec" says so (1 asks first, 2 does not).
// When the receipt is cancelled it offers to void the invoice, as its type says. True when the invoice was voided.
bool collect_invoice(suite::Context& context, const Cbtes& invoice);

// The same by transaction id; an unknown one does nothing.
void fact_cobrar(suite::Context& context, int id_trans);

}  // namespace zelvor::sales
