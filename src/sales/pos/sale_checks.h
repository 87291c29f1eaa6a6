#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/voucher_forms/cash_payment.h"
#include "sales/voucher_forms/save_lines.h"
#include "sales/voucher_forms/voucher_amounts.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/save_checks.h"

namespace zelvor::sales {

// What a sale must pass before it is stored, in the order in which the clerk is told, with the lines that the save
// adds by itself at their places among them.
class SaleChecks {
 public:
  SaleChecks(ProcedureWindow& form, Voucher& voucher, VoucherCustomer& customer, VoucherAmounts& amounts,
             CashPayment& payment, Money& surcharge, const bool& preview_seen, const Money& importe_valor,
             std::function<EntryOptions()> entry_options)
      : form_(form),
        voucher_(voucher),
        customer_(customer),
        amounts_(amounts),
        payment_(payment),
        surcharge_(surcharge),
        preview_seen_(preview_seen),
        importe_valor_(importe_valor),
        entry_options_(std::move(entry_options)),
        save_lines_(form.context, voucher, amounts) {}

  // Each refusal says why, or takes the clerk to what is missing.
  bool pass();
  // The products of the lines, the added ones included, as the last pass read them.
  const LineProducts& products() const { return products_; }
  // The rows of the entry's rules, kept for the sale's life and read ahead while the cashier scans.
  KeptEntryRules& entry_rules() { return entry_rules_; }

 private:
  bool told(const Verdict& verdict);
  bool period_is_open();
  void pay_what_is_missing();
  void complete_entry();

  ProcedureWindow& form_;
  Context& context_ = form_.context;
  Voucher& voucher_;
  Cbtes& cbt_ = voucher_.cbt;
  VoucherCustomer& customer_;
  VoucherAmounts& amounts_;
  CashPayment& payment_;
  Money& surcharge_;
  const bool& preview_seen_;
  // The rejected cheque that the sale charges again.
  const Money& importe_valor_;
  std::function<EntryOptions()> entry_options_;
  SaveLines save_lines_;
  // The entry that an earlier attempt built, made again while the clerk has not touched it.
  std::vector<EntryLine> built_entry_;
  LineProducts products_;
  KeptEntryRules entry_rules_;
};

}  // namespace zelvor::sales
