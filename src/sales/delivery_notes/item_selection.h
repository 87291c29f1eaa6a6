#pragma once

#include <optional>

#include "suite/data/context.h"

namespace zelvor::sales {

// Offers the open lines of the notes tagged in tagged_vouchers(), of the customer of the first with one, to choose
// what to invoice of each, and opens the invoice form on the chosen part. Answers nothing when the user gave up
// before the form, else the id of the invoice saved, or 0 when it was not.
std::optional<int> select_items_to_invoice(suite::Context& context);

// REMITOS:SELECCIONAR:ITEMS.
void remitos_seleccionar_items(suite::Context& context);

}  // namespace zelvor::sales
