#pragma once

#include "suite/data/context.h"
#include "tables/prod_listas_precios.h"

namespace zelvor::sales {

// What the price-list browse does itself to the highlighted list.

void store_visitor_logo(suite::Context& context, int id_lista_precio);
// In the desktop's picture viewer.
void show_visitor_logo(suite::Context& context, int id_lista_precio);
// Both ask first.
void generate_voter_roll(suite::Context& context, const ProdListasPrecios& roll);
void run_update_job(suite::Context& context, const ProdListasPrecios& list);

}  // namespace zelvor::sales
