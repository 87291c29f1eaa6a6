/*
 * Declares the function that enters the counter sale's procedures in a catalogue.
 */
#pragma once

#include "suite/data/catalogue.h"

namespace zelvor::sales {

void export_pos(suite::Catalogue& catalogue);

}  // namespace zelvor::sales
