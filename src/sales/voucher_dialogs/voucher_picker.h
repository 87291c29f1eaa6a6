#pragma once

#include <optional>

#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// Lets the user pick one of a customer's earlier invoices, delivery notes or orders.
std::optional<Cbtes> pick_customer_voucher(suite::Context& context, int id_cliente);

// The same as an exported pick list, which leaves the voucher in the CBTES3 buffer.
void cbtes3_seleccionar(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
