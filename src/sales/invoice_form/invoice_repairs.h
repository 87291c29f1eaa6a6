#pragma once

#include "sales/invoice_form/invoice_state.h"

namespace zelvor::sales {

// The tab "Otros": the authorisation, and the repairs of a stored voucher, which are written at once.
class InvoiceRepairs {
 public:
  explicit InvoiceRepairs(InvoiceState& state) : state_(state) {}

  ui::Control tab();

 private:
  void unvoid();
  void check_state();
  void change_quality_state();

  InvoiceState& state_;
  Context& context_ = state_.context;
  Text<1> flag_qa_;
};

}  // namespace zelvor::sales
