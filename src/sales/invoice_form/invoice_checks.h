#pragma once

#include <vector>

#include "sales/invoice_form/invoice_items.h"
#include "sales/invoice_form/invoice_state.h"
#include "sales/voucher_forms/cash_payment.h"
#include "sales/voucher_forms/instalments_grid.h"
#include "sales/voucher_forms/save_lines.h"
#include "sales/voucher_forms/voucher_type.h"
#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/save_checks.h"

namespace zelvor::sales {

// Everything that is checked, asked and completed before an invoice is stored. None of it writes to the database.
class InvoiceChecks {
 public:
  InvoiceChecks(InvoiceState& state, VoucherType& type, InvoiceItems& items, CashPayment& payment,
                InstalmentsGrid& instalments)
      : state_(state), type_(type), items_(items), payment_(payment), instalments_(instalments) {}

  // False keeps the form open; the user has been told why, or taken to what is missing.
  bool pass();
  // Once they have passed: the products of the lines as they read them, which the perceptions and the entry went by,
  // for the save to complete the lines by.
  const LineProducts& products() const { return products_; }

 private:
  // Each answers whether the save may go on.
  bool told(const Verdict& verdict);
  bool products_allow_type(const LineProducts& products);
  void pay_what_is_missing();

  void confirm_due_date();
  void complete_entry_and_instalments();

  InvoiceState& state_;
  Context& context_ = state_.context;
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;
  VoucherType& type_;
  InvoiceItems& items_;
  CashPayment& payment_;
  InstalmentsGrid& instalments_;
  SaveLines save_lines_{context_, voucher_, state_.amounts};
  LineProducts products_;
  // What an earlier attempt to save built by itself.
  std::vector<EntryLine> built_entry_;
  std::vector<Instalment> built_instalments_;
};

}  // namespace zelvor::sales
