/*
 * Declares the function that adds the receipts form to a catalogue.
 */
#pragma once

namespace zelvor::suite {

class Catalogue;

void export_sales_services(Catalogue& catalogue);

}  // namespace zelvor::suite
