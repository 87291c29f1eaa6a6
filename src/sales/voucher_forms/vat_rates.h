#pragma once

#include <functional>
#include <string>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_forms/voucher_amounts.h"
#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// A field of the amounts tab.
struct AmountField {
  std::string name;
  std::string label;
  Variable variable;
};

// Lays out one field; `derive` fills the amount that goes with the one typed.
using AmountControl = std::function<ui::Control(const AmountField& field, ui::Handler derive)>;

// An amount typed on the amounts tab. Unless every field is being accepted again, `derive` fills the amount that goes
// with it and the voucher's amounts follow.
ui::Control typed_amount(ui::Window& window, VoucherAmounts& amounts, const AmountField& field,
                         ui::Handler derive = {});

// The voucher's three VAT rates, a row each: the rate, its net, its VAT and the two together, which a type without
// lines has typed. `percent` lays out the rate, `amount` each of the three amounts.
Form vat_rates(Voucher& voucher, const AmountControl& percent, const AmountControl& amount);

}  // namespace zelvor::sales
