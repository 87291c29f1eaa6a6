#pragma once

#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// Gives the voucher its customer's branch: the only one, or the one that the user picks among several, who is asked
// twice. A voucher without a delivery address takes the branch's.
void elegir_sucursal_cliente(suite::Context& context, Cbtes& cbt);

}  // namespace zelvor::sales
