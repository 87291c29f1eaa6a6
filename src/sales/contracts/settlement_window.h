#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// CTACTE:LIQUIDACIONES: the settlement of a customer's building contract, and the notes of its plan. It writes nothing.
void ctacte_liquidaciones(suite::Context& context);

}  // namespace zelvor::sales
