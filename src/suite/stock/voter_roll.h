#pragma once

#include "suite/data/context.h"

namespace zelvor::suite {

// The members on a roll in alphabetical order, with room for their signatures.
void padron_rpt(Context& context, int id_lista_precio);
// Looks a member up in all the rolls.
void padron_consulta(Context& context);

}  // namespace zelvor::suite
