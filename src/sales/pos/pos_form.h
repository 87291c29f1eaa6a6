#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// FACTURAS:POS: one counter sale. It takes its request and its calling event from the context, and a stored sale to
// change or view from the CBTES buffer. A new one opens on the default customer, type and cash period.
void facturas_pos(suite::Context& context);

// The same without the buffers: `id_trans` is the sale to change or view.
suite::Response open_sale(suite::Context& context, suite::Request request, int id_trans = 0,
                          suite::CallingEvent event = suite::e_Ninguno);

// FACTURAS:FICHA:POS: one new sale after another, until the cashier cancels one.
void facturas_ficha_pos(suite::Context& context);

}  // namespace zelvor::sales
