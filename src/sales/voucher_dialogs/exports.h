/*
 * Declares the one call that enters the voucher dialogs in a catalogue.
 */
#pragma once

#include "suite/data/catalogue.h"

namespace zelvor::sales {

void export_voucher_dialogs(suite::Catalogue& catalogue);

}  // namespace zelvor::sales
