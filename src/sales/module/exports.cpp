/*
 * Fills the host's catalogue by passing it by reference through the export function of each area
 * in turn. The sequence of calls matters, so a new area needs its include above and its call at
 * the place where its menu belongs.
 */
#include "sales/billing_orders/exports.h"
#include "sales/contracts/exports.h"
#include "sales/delivery_notes/exports.h"
#include "sales/frame/exports.h"
#include "sales/invoice_admin/exports.h"
#include "sales/invoice_form/exports.h"
#include "sales/orders/exports.h"
#include "sales/pos/exports.h"
#include "sales/price_lists/exports.h"
#include "sales/quotes/exports.h"
#include "sales/receivables/exports.h"
#include "sales/transfers/exports.h"
#include "sales/voucher_dialogs/exports.h"
#include "suite/data/catalogue.h"
#include "suite/sales_services/exports.h"

// The order here is the order of the host's menus.
void zelvor_exports(zelvor::suite::Catalogue& catalogue) {
  using namespace zelvor::sales;
  export_frame(catalogue);
  export_voucher_dialogs(catalogue);
  export_invoice_form(catalogue);
  export_invoice_admin(catalogue);
  export_pos(catalogue);
  export_delivery_notes(catalogue);
  export_orders(catalogue);
  export_quotes(catalogue);
  export_billing_orders(catalogue);
  // Belongs to zelvor::suite, which the using directive does not cover, hence the qualified name.
  zelvor::suite::export_sales_services(catalogue);
  export_receivables(catalogue);
  export_price_lists(catalogue);
  export_contracts(catalogue);
  export_transfers(catalogue);
}
