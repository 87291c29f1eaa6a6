#pragma once

#include <string_view>

#include "sales/frame/procedure_window.h"
#include "sales/invoice_form/invoice_options.h"
#include "sales/voucher_forms/discount_entries.h"
#include "sales/voucher_forms/voucher_amounts.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_rules/entry_rules.h"
#include "sales/voucher_rules/instalments.h"
#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// What the parts of the invoice form share: how the form was opened, the voucher being edited with the shared parts
// that work on it, and what the invoice keeps of its own while it is edited.
class InvoiceState {
 public:
  // Takes the calling event that was handed over, so that no later window mistakes it for its own.
  explicit InvoiceState(ProcedureWindow& form);

  bool is_inserting() const { return form.request == InsertRecord; }
  bool has_occasional_customer() const { return customer.is_occasional(); }
  // A line of the debug log that names the routine it comes from.
  void trace(std::string_view embed, std::string_view text);

  // An empty due date, and with it the first instalment's, follows the payment condition.
  void fill_due_date();

  ProcedureWindow& form;
  Context& context;
  ui::Window& window;
  const InvoiceOptions options;

  Voucher voucher;
  Cbtes& cbt = voucher.cbt;
  VoucherAmounts amounts{context, voucher, AmountRules::of_invoice()};
  // The header as it was loaded; clear for a new voucher.
  Cbtes cbt_cargado;
  VoucherCustomer customer{context, voucher, form.request, options, amounts};
  InstalmentPlan plan;
  DiscountEntries discounts{context, window, voucher, cbt_cargado, amounts};
  // Read ahead while the clerk types, so that the entry that the save's checks build finds them at hand.
  KeptEntryRules entry_rules;

  // Of an invoice made from other vouchers: 1 when it must be an invoice or debit note and -1 a credit note, the
  // first of those vouchers, and the one whose payment values a cash sale takes over.
  int origen_pedido = 0;
  int id_trans_primer_orig = 0;
  int id_trans_orig_valor = 0;

  // The amount of the rejected cheque that is invoiced again.
  Money importe_valor;
  // The surcharge of the means of payment, until the save makes a line of it.
  Money imp_recargo;

  bool imprimir = false;
  // The preview of the lines was seen, and found nothing wrong.
  bool vista_previa = false;
};

}  // namespace zelvor::sales
