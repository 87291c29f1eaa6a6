#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Processes that empty a list and fill it again.

// From the products' default price, and a second list at that price times a coefficient.
void precios_calcular(suite::Context& context);
// From another list times a coefficient. The two differ only in their windows.
void precios_generar(suite::Context& context);
void precios_copiar_ant(suite::Context& context);
// From another list and the products' offers.
void generar_lista_ofertas(suite::Context& context);

}  // namespace zelvor::sales
