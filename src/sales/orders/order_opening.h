#pragma once

#include "sales/orders/order_items.h"
#include "sales/orders/order_state.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/voucher_type.h"

namespace zelvor::sales {

// How the order's form starts: a stored order to change, view, copy or replace, or a new one, blank or made from
// selected quote lines or tagged vouchers.
class OrderOpening {
 public:
  OrderOpening(OrderState& state, VoucherType& type, CustomerFields& customer_fields, OrderItems& items)
      : state_(state), type_(type), customer_fields_(customer_fields), items_(items) {}

  // Both answer false to keep the form from opening.

  // Before the window is built: loads the order of the CBTES buffer, or begins a new one.
  bool prime();
  // Once the controls exist: a new order takes its type, its lines and its customer.
  bool start();

 private:
  bool prime_new();
  void take_quote_lines();
  void take_tagged_vouchers();
  void take_customer_of_header();

  OrderState& state_;
  Context& context_ = state_.context;
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;
  VoucherType& type_;
  CustomerFields& customer_fields_;
  OrderItems& items_;
  int quote_lines_added_ = 0;
};

}  // namespace zelvor::sales
