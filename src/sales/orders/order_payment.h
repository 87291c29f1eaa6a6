#pragma once

#include "sales/orders/order_state.h"
#include "suite/treasury/value_columns.h"
#include "ui/queue_list.h"

namespace zelvor::sales {

// The order's tab "Forma de Pago": the values that pay it, and the customer's points that may be taken off it.
class OrderPayment {
 public:
  explicit OrderPayment(OrderState& state);

  ui::Control tab();
  // After every event: the points, once wanted, follow a change of customer.
  void follow();
  // The clerk enters a value for what the order still lacks.
  void add_value();

  // Entering a payment value saves the order.
  bool saves_once_paid = false;

 private:
  ui::Control points_row();
  void take_customer_points();
  void accept_points_to_discount();
  void generar_descuento_puntos();

  OrderState& state_;
  Context& context_ = state_.context;
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;
  ui::QueueList<PaymentValue> values_list_;
  // The customer's points, the points that the clerk would take off, and whether a points line was added.
  Decimal ptos_acumulados_;
  Decimal ptos_a_descontar_;
  int points_of_ = 0;
  bool points_wanted_ = false;
  bool points_line_added_ = false;
};

}  // namespace zelvor::sales
