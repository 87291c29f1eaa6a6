#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// What hangs below a list: the lists associated with it, which only other modules give a meaning, and the dependent
// lists that the recalculation builds from it.
void prod_listas_precios_asoc(suite::Context& context, int id_lista_padre);
// The form of the association in the PROD_LISTAS_PRECIOS_ASOC buffer.
void prod_listas_precios_asoc_ficha(suite::Context& context);

}  // namespace zelvor::sales
