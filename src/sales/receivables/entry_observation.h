#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Clientes_CtaCte:CambiarObs: changes the observation of one instalment of a customer's account, whatever the
// request. Answers RequestCompleted when it was stored, and then leaves the row, as stored, in the thread's
// CLIENTES_CTACTE buffer. An instalment that does not exist is told, and no window opens.
void clientes_ctacte_cambiarobs(suite::Context& context, int id_trans, int nro_cuota);

}  // namespace zelvor::sales
