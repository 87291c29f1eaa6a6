#pragma once

#include "suite/data/context.h"

namespace zelvor::suite {

// Each asks which prices are wanted, proposing the list in the PROD_LISTAS_PRECIOS buffer.

// A list's active products by family, net and with VAT.
void listaprecios_rpt(Context& context);
// The same for the prices that changed in a period.
void listapreciosactualizados_rpt(Context& context);
// Those prices on screen.
void precios_consulta_actualizacion(Context& context);

}  // namespace zelvor::suite
