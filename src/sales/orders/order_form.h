#pragma once

#include <string>

#include "suite/data/context.h"

namespace zelvor::sales {

// PEDIDOS:FICHA: the sales-order form. It takes its request from the context (or GLO:ACCION on a thread of its own)
// and, to change or view, the order from the CBTES buffer. A completed form leaves the stored header there and its
// id in GLO:ID_TRANS.
void pedidos_ficha(suite::Context& context);

// PEDIDOS:FICHA:PARAM: the order of that transaction id to change, or a new one for "0". An id of no voucher opens
// nothing, and answers RequestCancelled.
void pedidos_ficha_param(suite::Context& context, const std::string& id_trans);

}  // namespace zelvor::sales
