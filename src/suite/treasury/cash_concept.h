#pragma once

#include "suite/data/context.h"
#include "tables/clientes.h"

namespace zelvor::suite {

// The concept under which a customer's money enters the register: the customer's own, unless the company sets one.
inline int cash_concept_of(Context& context, const Clientes& customer) {
  const int reassigned = context.param_int("ReAsig_Cpto_Caja");
  return reassigned != 0 ? reassigned : customer.id_concepto;
}

}  // namespace zelvor::suite
