#pragma once

#include <string_view>

#include "runtime/decimal.h"
#include "suite/data/context.h"
#include "suite/data/pending_units.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// PRODUCTOS_CLIENTES:ELEGIR:ENDEPOSITO: the user takes goods from what the warehouses hold, lot by lot. On
// RequestCompleted GCOL:GQ:UBICACION holds what was taken, one row for each place; a cancel leaves it as it was.
suite::Response productos_clientes_elegir_endeposito(suite::Context& context, std::string_view id_dep_logico,
                                                     std::string_view id_dep_fisico, int id_cliente);

// ASIGNACION:LOTES_DESPACHOS: the same for so much of one product in the voucher's warehouses, proposed from the
// lots without expiry and then from the earliest to expire. No more than that quantity can be taken.
suite::Response asignacion_lotes_despachos(suite::Context& context, const Cbtes& cbt, std::string_view id_producto,
                                           const Decimal& cantidad);

}  // namespace zelvor::sales
