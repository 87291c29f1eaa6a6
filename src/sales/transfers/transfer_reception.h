#pragma once

#include "sales/voucher_dialogs/open_items.h"

namespace zelvor::sales {

// Takes the marked items into the warehouse that their transfers go to, as one incoming voucher that draws on the
// transfers' lines. Its header follows the last of `loaded` that has marked items. Items bound for different
// warehouses are refused, and so is a reception of nothing.
void procesar_recepcion(suite::Context& context, const std::vector<int>& loaded, const OpenItems& items);

}  // namespace zelvor::sales
