#pragma once

#include <string>
#include <vector>

#include "suite/sales_reports/printed_voucher.h"

namespace zelvor::suite {

struct NamedAmount {
  std::string label;
  Decimal amount;
};

struct PricedLine {
  CbtesItems line;
  // The rate that the voucher charged on it.
  Decimal vat_rate;
  Decimal price;
  Decimal amount;
};

// A voucher's amounts as its customer reads them, in its own currency. The lines add up to the subtotal, and the
// subtotal with its adjustments to the stored total.
struct VoucherAmounts {
  // On letter A prices are net and VAT is added by rate; on the others every amount includes it.
  bool itemises_vat = false;
  std::vector<PricedLine> lines;
  Decimal subtotal;
  // Discounts, VAT and perceptions, each with its sign.
  std::vector<NamedAmount> adjustments;
  // Given for information: the bases by rate, or the VAT that the prices contain.
  std::string tax_heading;
  std::vector<NamedAmount> taxes;
};

VoucherAmounts voucher_amounts(Context& context, const PrintedVoucher& voucher);

}  // namespace zelvor::suite
