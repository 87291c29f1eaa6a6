/*
 * Gives both entry points the same picker options, so that a direct pick and the exported one work
 * under one procedure name.
 */
#include "sales/orders/order_picker.h"

namespace zelvor::sales {
namespace {

const ClassPickerOptions orders{.procedure = "Cbtes:Seleccionar:Pedidos"};

}  // namespace

std::optional<Cbtes> pick_customer_order(suite::Context& context, int id_cliente) {
  return pick_voucher_of_class(context, id_cliente, orders);
}

void cbtes_seleccionar_pedidos(suite::Context& context, int id_cliente) {
  leave_picked_voucher_of_class(context, id_cliente, orders);
}

}  // namespace zelvor::sales
