#pragma once

#include <string>

#include "sales/orders/order_state.h"
#include "sales/voucher_forms/perceptions_grid.h"

namespace zelvor::sales {

// The order's tab "Importes": its discounts, the bases and VAT of each rate, and the perceptions.
class OrderAmounts {
 public:
  explicit OrderAmounts(OrderState& state)
      : state_(state),
        perceptions_(
            state.context, state.voucher, [&state] { state.amounts.calcular_totales(); }, "Tipo Impuesto") {}

  ui::Control tab();

 private:
  // An order of a type without lines to go by has its amounts typed: a net or its VAT, or the two together.
  ui::Control typed_amount(std::string name, std::string label, Variable variable, ui::Handler derive = {});
  void recompute_perceptions();

  OrderState& state_;
  Cbtes& cbt_ = state_.cbt;
  PerceptionsGrid perceptions_;
};

}  // namespace zelvor::sales
