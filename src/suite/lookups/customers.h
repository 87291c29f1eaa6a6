#pragma once

#include "db/condition.h"
#include "tables/clientes.h"

// Pick lists of customers and what belongs to them; pick_list.h says how all of them behave.
namespace zelvor::suite {

class Context;

bool clientes_elegir(Context& context, Clientes& cli);
bool clientes_elegirconfiltro(Context& context, Clientes& cli, const Condition& filter);

}  // namespace zelvor::suite
