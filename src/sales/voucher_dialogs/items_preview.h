#pragma once

#include <optional>

#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// Shows the lines about to be delivered or invoiced, which it sorts by product, and lets the user check that they
// make whole packs. Answers whether all passed the last check; nothing when none was run.
std::optional<bool> preview_items(suite::Context& context, SelectedLines& lines);

// The same over GQ:DETALLE. A check leaves "TRUE" or "FALSE" in GLO:MOTIVOANULACION.
void pedidos_vista_previa_factura(suite::Context& context);

}  // namespace zelvor::sales
