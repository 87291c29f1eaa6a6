/*
 * Sets up what the parts of the invoice form share, and keeps the due date from being filled while
 * a voucher is only viewed.
 */
#include "sales/invoice_form/invoice_state.h"

#include <utility>

#include "runtime/concat.h"

namespace zelvor::sales {

InvoiceState::InvoiceState(ProcedureWindow& owner)
    : form(owner),
      context(owner.context),
      window(owner.window),
      options(invoice_options(std::exchange(owner.context.handover.evento, e_Ninguno))) {
  owner.remember("Loc:NoRecalcularItems", amounts.no_recalcular_items);
}

void InvoiceState::trace(std::string_view embed, std::string_view text) { trace_step(context, options, embed, text); }

void InvoiceState::fill_due_date() {
  // A viewed voucher shows its stored due date, even an empty one.
  if (!form.is_viewing()) sales::fill_due_date(context.sql, cbt, plan);
}

}  // namespace zelvor::sales
