/*
 * Puts the three entry procedures of the invoice form into the suite's catalogue, each under its
 * own text name.
 */
#include "sales/invoice_form/exports.h"

#include "sales/invoice_form/invoice_form.h"

namespace zelvor::sales {

void export_invoice_form(suite::Catalogue& catalogue) {
  catalogue.add("FACTURAS:FICHA", facturas_ficha);
  catalogue.add("FACTURAS:FICHA:PARAM", facturas_ficha_param);
  catalogue.add("FACTURAS:FICHA:ASIENTO", facturas_ficha_asiento);
}

}  // namespace zelvor::sales
