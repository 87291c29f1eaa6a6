#pragma once

#include "db/sql.h"
#include "suite/data/transitions.h"
#include "suite/sales_reports/invoice_prints.h"
#include "tables/cbtes.h"

// What printing writes before it prints. Each is one transaction, and a second call changes nothing more.
namespace zelvor::suite {

// Numbers an invoice that waits for it, or else keeps the counter ahead of a saved one; then releases it.
void complete_invoice(Context& context, int id_trans, Printing printing);
// Numbers a delivery note or billing order whose type is numbered by printing.
void complete_delivery_note(Context& context, int id_trans);

// The state of an invoice that is issued and not yet collected; a cash sale is collected as it is issued.
Target issued_state(const Cbtes& cbt, int initial_state = 0);
// The instalments and the cash movement of a voucher that is numbered by printing are stored on hold. This lets them
// count.
void release_voucher(db::Sql& sql, int id_trans);

}  // namespace zelvor::suite
