#pragma once

#include "sales/voucher_forms/form_options.h"

namespace zelvor::sales {

// How the invoice form was opened.
struct InvoiceOptions : FormOptions {
  // The way in which a new invoice gets its customer and lines.
  enum class Start {
    blank,
    given_customer,
    picked_customer,
    rejected_cheque,
    final_consumer,
    tagged_vouchers,
    selected_lines,
  };

  // The event itself, for the debug log.
  suite::CallingEvent evento = suite::e_Ninguno;
  Start start = Start::blank;
  // A rejected cheque is invoiced again, and the header shows it.
  bool invoices_rejected_cheque = false;
  // A stored invoice recalculates its totals as soon as it opens.
  bool recalculates_on_opening = false;
  // A stored invoice makes its entry again and saves itself.
  bool regenerates_entry = false;
  // The form saves itself once a payment value has been entered.
  bool saves_once_paid = false;
  // The invoice was approved, and its save follows from that.
  bool follows_approval = false;
};

InvoiceOptions invoice_options(suite::CallingEvent event);

}  // namespace zelvor::sales
