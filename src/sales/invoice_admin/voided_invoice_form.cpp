/*
 * Opens the shared form for voided vouchers with the invoice titles, and limits its voucher types
 * to those of the invoice class.
 */
#include "sales/invoice_admin/voided_invoice_form.h"

#include "sales/invoice_admin/invoice_class.h"
#include "sales/voucher_browse/voided_voucher_form.h"

namespace zelvor::sales {

void facturas_ficha_anulada(suite::Context& context) {
  voided_voucher_form(context, {.procedure = "Facturas:Ficha:Anulada",
                                .title = "Ficha de Factura Anuladas",
                                .new_title = "Nueva Factura",
                                .types = of_invoice_class()});
}

}  // namespace zelvor::sales
