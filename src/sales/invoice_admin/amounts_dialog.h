#pragma once

#include "sales/invoice_admin/invoicing_list.h"

namespace zelvor::sales {

// Lets the user correct four amounts. They change only with "Confirmar", which is what it answers.
bool edit_amounts(suite::Context& context, InvoicedAmounts& amounts);

// The same, leaving the amounts in the row buffer of GQ:DETALLE, with the exempt one as its price.
void consulta_facturas_actual_importes(suite::Context& context, const Decimal& exento, const Decimal& gravado,
                                       const Decimal& iva, const Decimal& total);

}  // namespace zelvor::sales
