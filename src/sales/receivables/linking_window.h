#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// CBTES:APLICAR: links one voucher to the vouchers of another class of the same customer that follow from it, such as
// an order to its delivery notes.
void cbtes_aplicar(suite::Context& context);

}  // namespace zelvor::sales
