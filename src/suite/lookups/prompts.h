#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/decimal.h"

// Dialogs that ask for one value. They answer nothing when cancelled.
namespace zelvor::suite {

class Context;

// How much of an item to take: more than 0. `item` says which one.
std::optional<Decimal> seleccion_items_cantidad_cambiar(Context& context, Decimal proposed, std::string_view item = {});
// The serial number of one unit of `item`.
std::optional<std::string> nro_serie_ingresar(Context& context, std::string_view item = {});
// COTIZACION:CARGAR: an exchange rate, as wide as a voucher's. Answers nothing for 0 as for a cancel.
std::optional<Decimal> cotizacion_cargar(Context& context, const Decimal& proposed);
// IMPORTE:CARGAR: an amount of money. Answers nothing for 0 as for a cancel.
std::optional<Decimal> importe_cargar(Context& context, const Decimal& proposed);
std::optional<std::string> tarjeta_nro_editar(Context& context, std::string_view number);

}  // namespace zelvor::suite
