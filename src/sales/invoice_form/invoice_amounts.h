#pragma once

#include "sales/invoice_form/invoice_state.h"
#include "sales/voucher_forms/perceptions_grid.h"
#include "sales/voucher_forms/vat_rates.h"

namespace zelvor::sales {

// The tab "Importes": the bases and VAT of each rate, which a type without lines has typed, and the perceptions.
class InvoiceAmounts {
 public:
  explicit InvoiceAmounts(InvoiceState& state);

  ui::Control tab();

 private:
  ui::Layout discounts();
  ui::Layout taxed_amounts();
  ui::Control perceptions();
  // `derive` fills the amount that goes with the one typed.
  ui::Control amount(const AmountField& field, ui::Handler derive = {});

  InvoiceState& state_;
  Cbtes& cbt_ = state_.cbt;
  PerceptionsGrid perceptions_;
};

}  // namespace zelvor::sales
