#pragma once

#include <optional>

#include "sales/voucher_dialogs/class_picker.h"
#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// Lets the user pick one of a customer's orders, whatever its state, to import it into another.
std::optional<Cbtes> pick_customer_order(suite::Context& context, int id_cliente);

// CBTES:SELECCIONAR:PEDIDOS: the same as an exported pick list, which leaves the order in the CBTES3 buffer.
void cbtes_seleccionar_pedidos(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
