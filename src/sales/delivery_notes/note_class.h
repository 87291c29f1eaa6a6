#pragma once

#include "db/condition.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {

// The types of delivery notes and of their returns.
inline Condition of_note_class() { return col(&CbtesTipos::compromete_remitos).in({1, -1}); }

inline constexpr const char* delivery_note_form = "REMITOS:FICHA";

}  // namespace zelvor::sales
