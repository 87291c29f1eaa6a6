#pragma once

#include <string_view>

#include "suite/data/context.h"

namespace zelvor::sales {

// ORDENES_FACTURACION: every billing order, to add, change, view, void, complete and print.
void ordenes_facturacion(suite::Context& context);

// Refused when voiding one that a note or an invoice drew on.
inline constexpr std::string_view already_drawn_on =
    "La Orden de Facturación ya fue remitida o facturada: anule antes esos comprobantes.";

}  // namespace zelvor::sales
