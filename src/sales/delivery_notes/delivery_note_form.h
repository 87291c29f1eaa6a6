#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// REMITOS:FICHA: the delivery-note form. It takes its request from the context (or GLO:ACCION on a thread of its
// own) and, to change or view, the note from the CBTES buffer. A completed form leaves the stored header there.
void remitos_ficha(suite::Context& context);

}  // namespace zelvor::sales
