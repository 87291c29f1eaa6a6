#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// CLIENTES_CTACTE: one customer's account, pending, cancelled and as a statement. With calling event
// e_CtaCte_Cliente it opens on the handed-over customer.
void clientes_ctacte(suite::Context& context);

// Shows the voucher of an account row in its own form, an invoice's or a receipt's, only to be seen.
void view_account_voucher(suite::Context& context, int id_trans);

}  // namespace zelvor::sales
