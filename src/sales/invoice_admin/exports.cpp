/*
 * Enters the procedures of invoice administration in the suite's catalogue, each under a name. The
 * first five also get an area and a caption.
 */
#include "sales/invoice_admin/exports.h"

#include "sales/invoice_admin/amounts_dialog.h"
#include "sales/invoice_admin/approval_browse.h"
#include "sales/invoice_admin/exchange_tickets.h"
#include "sales/invoice_admin/invoice_browse.h"
#include "sales/invoice_admin/invoices_by_user.h"
#include "sales/invoice_admin/invoicing_query.h"
#include "sales/invoice_admin/voided_invoice_form.h"

namespace zelvor::sales {

void export_invoice_admin(suite::Catalogue& catalogue) {
  const std::string area = "&Facturación";
  catalogue.add("FACTURAS", facturas, {area, "&Facturas"});
  catalogue.add("FACTURAS:CONFIRMAR", facturas_confirmar, {area, "Facturas pendientes de &aprobación"});
  catalogue.add("FACTURASPORUSUARIO", facturasporusuario, {area, "Facturas por &usuario"});
  catalogue.add("CONSULTA:FACTURAS", consulta_facturas, {area, "&Consulta de facturación"});
  catalogue.add("TICKETDECAMBIO", ticketdecambio, {area, "&Tickets de cambio"});
  // These two are given no area or caption. The voided voucher form is opened by the invoice
  // browse, and the amounts dialog needs four amounts from its caller.
  catalogue.add("FACTURAS:FICHA:ANULADA", facturas_ficha_anulada);
  catalogue.add("CONSULTA:FACTURAS:ACTUAL:IMPORTES", consulta_facturas_actual_importes);
}

}  // namespace zelvor::sales
