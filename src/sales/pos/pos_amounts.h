#pragma once

#include "sales/pos/pos_state.h"
#include "sales/voucher_forms/perceptions_grid.h"

namespace zelvor::sales {

// The sale's tab "Importes": its discounts, the bases and VAT of each rate, and the perceptions.
class PosAmounts {
 public:
  explicit PosAmounts(PosState& state)
      : state_(state), perceptions_(state.context, state.voucher, [&state] { state.amounts.calcular_totales(); }) {}

  ui::Control tab();

 private:
  PosState& state_;
  Cbtes& cbt_ = state_.cbt;
  PerceptionsGrid perceptions_;
};

}  // namespace zelvor::sales
