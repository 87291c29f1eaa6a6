/*
 * Declares the delivery notes' entry point, which is handed the suite's catalogue.
 */
#pragma once

#include "suite/data/catalogue.h"

namespace zelvor::sales {

void export_delivery_notes(suite::Catalogue& catalogue);

}  // namespace zelvor::sales
