#pragma once

#include "suite/data/constants.h"
#include "suite/data/extra_fields.h"

namespace zelvor::suite {

// "Datos Adicionales": lets the user fill the fields in, or only read them under ViewRecord. They change only when
// the user accepts, which is what it answers; it stores nothing.
bool xcampos_datos(Context& context, Request request, ExtraFields& fields);

}  // namespace zelvor::suite
