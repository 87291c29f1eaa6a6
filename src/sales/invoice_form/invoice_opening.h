#pragma once

#include "sales/invoice_form/invoice_header.h"
#include "sales/invoice_form/invoice_items.h"
#include "sales/invoice_form/invoice_state.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/voucher_type.h"

namespace zelvor::sales {

// How the invoice form starts, by its request and its calling event, and the reasons for which it does not.
class InvoiceOpening {
 public:
  // What the form does once it is open, when it was opened for that.
  struct Steps {
    // Works out the totals, instalments and entry again.
    ui::Handler recalculate;
    // Makes the entry again and saves; a save that is refused is tried once more, with the instalments calculated
    // afresh.
    ui::Handler regenerate_entry_and_save;
  };

  InvoiceOpening(InvoiceState& state, CustomerFields& customer, VoucherType& type, InvoiceHeader& header,
                 InvoiceItems& items, Steps steps)
      : state_(state), customer_(customer), type_(type), header_(header), items_(items), steps_(std::move(steps)) {}

  // Both answer false to keep the form from opening.

  // Before the window is built: loads the voucher of the CBTES buffer, or begins a new one.
  bool prime();
  // Once the controls exist.
  bool start();

 private:
  bool prime_new();
  bool load_stored();
  bool may_change();

  bool start_new();
  bool for_given_customer();
  bool for_picked_customer();
  bool for_rejected_cheque();
  bool for_final_consumer();
  bool from_tagged_vouchers();
  bool from_selected_lines();
  bool refuse_as_debtor(int id_cliente);
  bool ask_for_customer();
  bool admit_and_choose_type();

  bool start_change();
  bool reissue_as_exchange_difference();

  InvoiceState& state_;
  Context& context_ = state_.context;
  Cbtes& cbt_ = state_.cbt;
  CustomerFields& customer_;
  VoucherType& type_;
  InvoiceHeader& header_;
  InvoiceItems& items_;
  Steps steps_;
};

}  // namespace zelvor::sales
