#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// For each line of the voucher whose product's family has a delivery-note form, prints that form and the further
// sheets that the parameters name.
void remito_formularios_rpt(suite::Context& context, int id_trans);

}  // namespace zelvor::sales
