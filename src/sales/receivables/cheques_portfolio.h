#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// CHEQUES_CLI:CONSULTAR: the cheques received from a customer, where each came from and went, to sort, search and
// print. It writes nothing.
void cheques_cli_consultar(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
