#pragma once

#include "sales/voucher_forms/voucher_amounts.h"

namespace zelvor::sales {

// The lines that a save adds by itself, each at its place among the checks. Each does nothing where it does not
// apply or has been done, so a save that is refused and tried again adds none twice; each leaves the amounts current.
class SaveLines {
 public:
  SaveLines(Context& context, Voucher& voucher, VoucherAmounts& amounts)
      : context_(context), voucher_(voucher), amounts_(amounts) {}

  // For the surcharge of the means of payment, in national currency, which it then clears.
  void add_surcharge_line(Money& surcharge);
  // For an exchange of goods that comes to nothing. A cash sale is paid for it by an adjustment.
  void add_exchange_line();
  // In place of the header's bonus.
  void add_discount_line();

 private:
  Context& context_;
  Voucher& voucher_;
  VoucherAmounts& amounts_;
};

}  // namespace zelvor::sales
