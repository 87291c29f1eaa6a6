#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// RECIBOS:VALORES:CANJE: a receipt that belongs to no customer, such as a cheque exchanged for cash. It serves
// InsertRecord, and ChangeRecord (only its entry) and ViewRecord of the voucher in handover.id_trans.
void recibos_valores_canje(suite::Context& context);

}  // namespace zelvor::sales
