#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// PRESUPUESTOS:CONFIRMAR: the quotes that wait for approval, to approve whole or line by line, to reject or void.
void presupuestos_confirmar(suite::Context& context);

// PRESUP:CONFIRMAR:ITEMS: the lines of the quote in the CBTES buffer that wait for a decision. "Aprobar" approves
// those marked and leaves the others pending; the quote is then pending, or partly approved while a line waits.
void presup_confirmar_items(suite::Context& context);

}  // namespace zelvor::sales
