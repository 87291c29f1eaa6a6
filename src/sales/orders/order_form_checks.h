#pragma once

#include <functional>

#include "sales/orders/order_payment.h"
#include "sales/orders/order_state.h"
#include "sales/voucher_rules/save_checks.h"

namespace zelvor::sales {

// What an order must pass before it is stored, in the order in which the clerk is told. A refusal that the clerk can
// mend at once opens what mends it: the payment values, or the additional data.
class OrderFormChecks {
 public:
  OrderFormChecks(OrderState& state, OrderPayment& payment, std::function<void()> edit_extra_fields)
      : state_(state), payment_(payment), edit_extra_fields_(std::move(edit_extra_fields)) {}

  bool pass();

 private:
  Verdict items_given() const;
  bool xcampos_valid();
  bool lines_of_other_customers_accepted();
  bool repeated_products_accepted();

  OrderState& state_;
  Context& context_ = state_.context;
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;
  OrderPayment& payment_;
  std::function<void()> edit_extra_fields_;
};

}  // namespace zelvor::sales
