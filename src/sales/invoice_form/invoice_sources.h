#pragma once

#include "sales/invoice_form/invoice_state.h"

// A new invoice made from other vouchers. Both fill its header and its lines; false keeps the form from opening.
namespace zelvor::sales {

// Armar_cola: everything that is open on the tagged vouchers, under the header of the first, split over the lots in
// stock `with_lots`.
bool armar_cola(InvoiceState& state, bool with_lots);

// Armar_cola_Seleccion: the lines that an item-selection window handed over, if any, with their generic products
// broken down.
bool armar_cola_seleccion(InvoiceState& state);

}  // namespace zelvor::sales
