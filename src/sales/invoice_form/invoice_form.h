#pragma once

#include <string>

#include "suite/data/context.h"

namespace zelvor::sales {

// The form of an invoice, credit note or debit note. It takes its request and its calling event from the context,
// and the voucher to change or view from the CBTES buffer. To insert, that buffer may hold the first values of the
// header, with no id. A completed form leaves the stored header there.
void facturas_ficha(suite::Context& context);

// The same without the buffers: `id_trans` is the voucher to change or view.
suite::Response open_invoice(suite::Context& context, suite::Request request, int id_trans = 0,
                             suite::CallingEvent event = suite::e_Ninguno);

// Changes the voucher of that id, or begins a new one for 0.
void facturas_ficha_param(suite::Context& context, const std::string& id_trans);

// Regenerates the accounting entry of a voucher and saves it. An unknown id does nothing.
void facturas_ficha_asiento(suite::Context& context, const std::string& id_trans);

}  // namespace zelvor::sales
