/*
 * Declares the call that adds the receivables procedures to the catalogue.
 */
#pragma once

#include "suite/data/catalogue.h"

namespace zelvor::sales {

void export_receivables(suite::Catalogue& catalogue);

}  // namespace zelvor::sales
