#pragma once

#include <string_view>

#include "suite/data/context.h"

namespace zelvor::sales {

// PROD:BUSQUEDA:ANALISIS: every movement of stock under that analysis number, in the order they happened, and what
// is left of it.
void prod_busqueda_analisis(suite::Context& context, std::string_view analisis);

}  // namespace zelvor::sales
