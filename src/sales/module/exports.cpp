#include "suite/data/catalogue.h"

// The order here is the order of the host's menus.
void zelvor_exports([[maybe_unused]] zelvor::suite::Catalogue& catalogue) {}
