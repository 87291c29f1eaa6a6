/*
 * Declares the function that registers the billing-order procedures in a catalogue.
 */
#pragma once

#include "suite/data/catalogue.h"

namespace zelvor::sales {

void export_billing_orders(suite::Catalogue& catalogue);

}  // namespace zelvor::sales
