#pragma once

#include <string>

#include "sales/voucher_forms/voucher_amounts.h"
#include "ui/window.h"

namespace zelvor::sales {

// The voucher's bonus and special discount, which refuse a percentage above the company's ceiling unless the stored
// voucher was granted it. Each change runs the perceptions.
class DiscountEntries {
 public:
  // `stored` is the header as it was loaded.
  DiscountEntries(Context& context, ui::Window& window, Voucher& voucher, const Cbtes& stored, VoucherAmounts& amounts)
      : context_(context), window_(window), cbt_(voucher.cbt), stored_(stored), amounts_(amounts) {}

  // Several tabs may show the bonus, each under a name of its own.
  ui::Control bonus_entry(std::string name, std::string label = "% Bonificación:");
  ui::Control special_discount_entry(std::string name);

  // The sale condition fixes the bonus.
  bool bonus_is_fixed = false;

 private:
  ui::Control discount_entry(std::string name, std::string label, Percent Cbtes::*percent, std::string refusal);

  Context& context_;
  ui::Window& window_;
  Cbtes& cbt_;
  const Cbtes& stored_;
  VoucherAmounts& amounts_;
};

}  // namespace zelvor::sales
