#pragma once

#include <optional>
#include <string>

#include "suite/data/context.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {

// How the pick list of one class of a customer's vouchers differs between orders and quotes.
struct ClassPickerOptions {
  std::string procedure;
  // compromete_pedido, compromete_presup: the types of the class have it at 1 or -1.
  int CbtesTipos::*voucher_class = &CbtesTipos::compromete_pedido;
  // A third tab lists the vouchers of another customer whom the user picks.
  bool by_other_customer = false;
};

// Lets the user pick one of a customer's vouchers of that class, whatever its state; nothing when given up.
std::optional<Cbtes> pick_voucher_of_class(suite::Context& context, int id_cliente, const ClassPickerOptions& options);
// The same as an exported pick list, which leaves the voucher in the CBTES3 buffer.
void leave_picked_voucher_of_class(suite::Context& context, int id_cliente, const ClassPickerOptions& options);

}  // namespace zelvor::sales
