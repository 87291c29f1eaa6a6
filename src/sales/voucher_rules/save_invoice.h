#pragma once

#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/voucher.h"
#include "sales/voucher_rules/voucher_number.h"

namespace zelvor::sales {

struct InvoiceSaveOptions {
  // The number is the type's next, whatever the header holds and however the type is numbered. The quick
  // confirmation asks for this, so that a sale it does not complete uses no number up.
  bool number_from_counter = false;
  // Stored in the voided state and without a number, for a printing to number later.
  bool unnumbered = false;
  // The change with which an approval is completed. After any other the voucher needs a new approval.
  bool follows_approval = false;
  // The products of the lines as the form's checks read them, which its perceptions and entry went by: the lines are
  // completed by them too. Without them the save reads them.
  const LineProducts* products = nullptr;
};

// Stores an invoice, credit note or debit note that has passed its form's checks: a new one when it has no id yet.
//
// It is all or nothing. A failure throws Error with the text to show, and leaves `voucher` as it was, to be saved
// again. After the commit `voucher` is what was stored, and nothing is left to correct:
// - a new one has its final state (the type's initial one, pending approval, or fulfilled for a cash sale) and its
//   number, and the type's counter has advanced; the caller must not advance it again;
// - the lines have their miles, costs and list prices, their origins are consumed, and the coupons are redeemed;
// - a change has kept what was collected, applied or consumed, and the stored state unless it needs a new approval.
void save_invoice(suite::Context& context, Voucher& voucher, const InvoiceSaveOptions& options = {});

// Ejecutar_SP_Tipo: runs the procedure that the type names for after an insert, and reads the header again. Answers
// the id of the voucher that it generated, or 0. Its failure goes to the debug log only: the voucher is saved.
int ejecutar_sp_tipo(suite::Context& context, Voucher& voucher);

}  // namespace zelvor::sales
