#pragma once

#include <string>

#include "sales/invoice_form/invoice_state.h"

namespace zelvor::sales {

// The tab "Asoc.": the voucher or the period that a credit or debit note refers to, as the tax agency requires.
class InvoiceAssociation {
 public:
  explicit InvoiceAssociation(InvoiceState& state) : state_(state) {}

  ui::Control tab();
  void init() { clear_other_kind(); }
  // After every event: the kind of association follows the voucher's type.
  void follow();

 private:
  bool type_needs_one() const;
  void clear_other_kind();
  void pick_voucher();
  void pick_period();

  InvoiceState& state_;
  Context& context_ = state_.context;
  Cbtes& cbt_ = state_.cbt;
  int described_ = 0;
  std::string description_;
};

}  // namespace zelvor::sales
