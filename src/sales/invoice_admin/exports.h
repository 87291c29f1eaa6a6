/*
 * Declares the function that registers the invoice administration procedures.
 */
#pragma once

#include "suite/data/catalogue.h"

namespace zelvor::sales {

void export_invoice_admin(suite::Catalogue& catalogue);

}  // namespace zelvor::sales
