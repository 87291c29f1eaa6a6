#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// PEDIDOS:ACTUALIZAR:FICHA: the follow-up of the order in GLO:ID_TRANS, changed or only shown as the request says:
// the lines' common start and finish dates, each line's observation and dates, the composition of its products, the
// order's notes and who is responsible for it. It prints the order when asked to and the change was stored.
void pedidos_actualizar_ficha(suite::Context& context);

}  // namespace zelvor::sales
