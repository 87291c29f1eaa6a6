#pragma once

#include <functional>

#include "sales/invoice_form/invoice_state.h"

namespace zelvor::sales {

// The tab "Otros": the authorisation, and the repairs of a stored voucher, which are written at once.
class InvoiceRepairs {
 public:
  // `state_repairs` gives the group that undoes a voiding and brings the movements to the voucher's state.
  InvoiceRepairs(InvoiceState& state, std::function<ui::Control()> state_repairs)
      : state_(state), state_repairs_(std::move(state_repairs)) {}

  ui::Control tab();

 private:
  void change_quality_state();

  InvoiceState& state_;
  std::function<ui::Control()> state_repairs_;
  Context& context_ = state_.context;
  Text<1> flag_qa_;
};

}  // namespace zelvor::sales
