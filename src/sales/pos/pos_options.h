#pragma once

#include "sales/voucher_forms/form_options.h"

namespace zelvor::sales {

// How the point of sale was opened.
struct PosOptions : FormOptions {
  // The sale is stored voided and unnumbered, for another process to issue, and a change of type leaves its lines
  // and perceptions as they are.
  bool unnumbered = false;
  // A stored sale makes its entry again and saves itself.
  bool regenerates_entry = false;
};

// The event is the one that opened the sale; the company's parameters give the rest.
inline PosOptions pos_options(suite::Context& context, suite::CallingEvent event) {
  PosOptions options;
  options.procedure = "Facturas:Pos";
  options.counter_sale = true;
  options.type_proposal = suite::TypeProposalOptions::of_counter_sale();
  options.price_change = PriceChange::by_key_under_margin;
  options.line_period = suite::line_period_by_parameter(context);
  options.admission = {.shows_icons = false, .exempts_no_customer = false};
  options.unnumbered = event == suite::e_Fac_Dif_Cambio;
  options.regenerates_entry = event == suite::e_Fac_Asiento;
  return options;
}

}  // namespace zelvor::sales
