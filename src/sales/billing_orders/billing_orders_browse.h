#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// ORDENES_FACTURACION: every billing order, to add, change, view, void, complete and print.
void ordenes_facturacion(suite::Context& context);

// Whether a voucher that is not void drew on it; its void would then hand its orders back what that voucher took.
bool drawn_on_by_live_voucher(db::Sql& sql, int id_trans);

}  // namespace zelvor::sales
