#pragma once

#include "sales/invoice_form/invoice_state.h"

namespace zelvor::sales {

// Datos_Cli: reads the customer of cbt.id_cliente and, once for each customer, gives the voucher their defaults and
// shows their warnings. A customer with an overdue debt is refused the first time: the voucher is then left without
// a customer, and the answer is false.
bool datos_cli(InvoiceState& state);

// Whether the user may invoice customers of this one's type. It tells them when not.
bool may_invoice_customer(Context& context, const Clientes& cli);

// The same for the voucher's customer, who must also be active for a new voucher where the company insists on it.
// Otherwise an inactive one only gives a warning.
bool admit_customer(InvoiceState& state);

// What a voucher that is opened for a customer takes from them, over whatever it has but a bonus.
void take_opening_terms(InvoiceState& state, int id_cliente);

}  // namespace zelvor::sales
