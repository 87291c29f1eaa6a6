/*
 * Ties the order form's shared state to the window that opened it, takes the caller's event out of
 * the handover, and redisplays the window after the amounts change.
 */
#include "sales/orders/order_state.h"

#include <utility>

namespace zelvor::sales {

OrderState::OrderState(ProcedureWindow& owner)
    : form(owner),
      context(owner.context),
      window(owner.window),
      options(order_options(std::exchange(owner.context.handover.evento, e_Ninguno))) {}

void OrderState::follow_amounts() {
  if (amounts.calcular_importes) recompute();
  window.display();
}

void OrderState::recompute() {
  amounts.calcular_percepciones_ahora();
  window.display();
}

}  // namespace zelvor::sales
