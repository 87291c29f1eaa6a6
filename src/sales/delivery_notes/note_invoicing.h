#pragma once

#include <vector>

#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// Opens the invoice form on the notes tagged in tagged_vouchers(), with the header of the first of them, and answers
// the id of the invoice saved; 0 when none was.
int invoice_tagged_notes(suite::Context& context);

// After that invoice, each of those notes takes the state that its lines give, if the invoice took any of them. The
// health insurer's notes are closed whatever it took. A note that cannot be stored is told and left as it was.
void set_invoiced_note_states(suite::Context& context, const std::vector<int>& notes, int id_factura);

// REMITOS:FACTURAR: the notes of every customer that wait to be invoiced, to tag and invoice.
void remitos_facturar(suite::Context& context);
// REMITO:FACTURAR:CLIENTE: those of one customer.
void remito_facturar_cliente(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
