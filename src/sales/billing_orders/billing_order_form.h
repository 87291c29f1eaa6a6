#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// ORDENES_FACTURA:FICHA: the billing-order form. A new one takes its lines from the orders of tag set 300 with
// e_Ped_Remitir, or from the lines chosen of them with e_Items_Seleccionados; to change or view, the billing order is
// in the CBTES buffer. A completed form leaves the stored header there.
void ordenes_factura_ficha(suite::Context& context);

}  // namespace zelvor::sales
