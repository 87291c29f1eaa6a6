#pragma once

#include "sales/voucher_rules/voucher.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// The open lines and the sellers of every tagged order that is not fulfilled, under the header of the last of
// them. Each line remembers the order line that it delivers. It writes nothing.
void import_tagged_orders(suite::Context& context, Voucher& note);

// The order lines chosen in the selection window (GQ:DETALLE), in place of whatever lines the note had, under some
// of the header of the last one's order. It writes nothing. Answers how many chosen lines were left out because the
// type's most lines were reached ("Limitar_items_fac").
int import_selected_lines(suite::Context& context, Voucher& note);

}  // namespace zelvor::sales
