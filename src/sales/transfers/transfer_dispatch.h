#pragma once

#include "sales/voucher_dialogs/open_items.h"

namespace zelvor::sales {

// A transfer leaves whole or not at all, so every item must be marked. Each transfer is then dispatched, in its
// type's branch, with a row for its carrier; and the voucher that goes with each, the one just before it, is printed.
void procesar_despacho(suite::Context& context, const std::vector<int>& transfers, const OpenItems& items, int carrier);

}  // namespace zelvor::sales
