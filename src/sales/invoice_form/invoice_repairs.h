#pragma once

#include "sales/invoice_form/invoice_state.h"

namespace zelvor::sales {

// The tab "Otros": the authorisation, and the repairs of a stored voucher, which are written at once.
class InvoiceRepairs {
 public:
  // `recalculate` works out the totals, instalments and entry again.
  InvoiceRepairs(InvoiceState& state, ui::Handler recalculate) : state_(state), recalculate_(std::move(recalculate)) {}

  ui::Control tab();

 private:
  void unvoid();
  void check_state();
  void change_quality_state();

  InvoiceState& state_;
  ui::Handler recalculate_;
  Context& context_ = state_.context;
  Text<1> flag_qa_;
};

}  // namespace zelvor::sales
