#pragma once

#include "suite/data/context.h"
#include "tables/prod_listas_precios.h"

namespace zelvor::suite {

// Inserts, changes or deletes a list, as the context's request says. A new one takes its kind from the calling event.
Response prod_listas_precios_ficha(Context& context, ProdListasPrecios& prolp);

}  // namespace zelvor::suite
