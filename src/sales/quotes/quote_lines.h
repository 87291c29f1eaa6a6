#pragma once

#include <optional>

#include "sales/voucher_rules/voucher.h"
#include "suite/sales_services/quote_item_form.h"
#include "tables/clientes.h"

// Where a quote's lines come from: the quote item form, and earlier quotes of the customer.
namespace zelvor::sales {

// A line entered in the item form, pending approval, for the quote's customer.
VoucherLine added_line(const Cbtes& cbt, const suite::QuoteItem& entered);

// Appends the lines of that quote that have a quantity, each remembering its source line. A line takes its
// product's VAT rate where the customer's category charges VAT and is no export, else the source's.
void import_quote_lines(suite::Context& context, Voucher& quote, const Clientes& customer, int source);

// CBTES:SELECCIONAR:PRESUPUESTOS: the quotes of the customer, with the lines of the one highlighted. Answers the one
// taken, nothing when the user gave up.
std::optional<Cbtes> cbtes_seleccionar_presupuestos(suite::Context& context, int id_cliente);
// The same as an exported pick list, which leaves the quote in the CBTES3 buffer.
void leave_picked_quote(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
