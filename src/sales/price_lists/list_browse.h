#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// The price lists with their items and customers, from which every price process is started. The calling event makes
// it the administrator of another kind of list, as these three do.
void prod_listas_precios(suite::Context& context);
void padronesvot(suite::Context& context);
void eventos(suite::Context& context);
void eventosfechas(suite::Context& context);

}  // namespace zelvor::sales
