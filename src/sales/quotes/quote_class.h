#pragma once

#include "db/condition.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {

// The types whose vouchers are quotes.
inline Condition of_quote_class() { return col(&CbtesTipos::compromete_presup).in({1, -1}); }

constexpr const char* quote_form = "PRESUPUESTOS:FICHA";

}  // namespace zelvor::sales
