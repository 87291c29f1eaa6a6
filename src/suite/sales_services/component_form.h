#pragma once

#include <string_view>

#include "suite/data/constants.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_items_comp.h"

namespace zelvor::suite {

class Context;

// CBTES_ITEMS_COMP:FICHA: inserts, changes, views or deletes a component of an order's line, as the context's request
// says, and writes it. A new component belongs to `line` and comes from `id_formula`; `comp` then takes it.
Response cbtes_items_comp_ficha(Context& context, CbtesItemsComp& comp, const CbtesItems& line,
                                std::string_view id_formula);

}  // namespace zelvor::suite
