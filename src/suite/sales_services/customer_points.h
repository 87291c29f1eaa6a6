#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace zelvor::suite {

class Context;

// "Gen_Prod_Bonif" and "Gen_Prod_Bonif_T2": the products whose lines spend points, one for each VAT code.
std::vector<std::string> points_products(Context& context);

// CLIENTES:PTOS_MILLAS:CALCULAR: the points that the customer may spend on that day. The lines of their invoices earn
// their miles and those of their credit notes take them back; a line of a points product spends one point for each
// unit of national money that it takes off. Such a line on a voucher on its way to an invoice (an order, a delivery
// note, a billing order) has promised that money: it spends in proportion to what it still has open, so that a second
// order cannot promise the same points again, until the line is handed over (its later voucher then spends or
// promises it) or its voucher voided. Vouchers voided or not yet stored count for nothing. Never below 0.
// Read from the sums that the database keeps of every date, less what the vouchers dated after the day bring; the
// customer's sums are folded once they have gathered many deltas, unless a transaction is open.
Decimal clientes_ptos_millas_calcular(Context& context, int id_cliente, Date date);

// Folds the customer's kept points into one row per key, in a transaction of its own. A fold that meets another of
// the same customer is given up.
void fold_customer_points(Context& context, int id_cliente);

}  // namespace zelvor::suite
