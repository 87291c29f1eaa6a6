/*
 * Declares the call that enters the price-list procedures in a catalogue.
 */
#pragma once

#include "suite/data/catalogue.h"

namespace zelvor::sales {

void export_price_lists(suite::Catalogue& catalogue);

}  // namespace zelvor::sales
