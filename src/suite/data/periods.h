#pragma once

#include <string_view>

#include "runtime/date.h"

// Closed periods: the rows of PERIODOS_CERRADOS, the days up to parameter "Fecha_Cierre_Iva" and those before
// "Fecha_Cierre_Cont". An empty date lies in none.
namespace zelvor::suite {

class Context;

enum class Period { open, closed };

// Whether a stored voucher may still change. It is closed by its summary entry, by a closed accounting period and,
// if its type is of the invoice class, by a closed VAT period. The caller tells the user.
Period verif_cierre(Context& context, Date fecha, Date periodo, int id_asiento, std::string_view type);

// Whether an invoice may have that date. It tells the user when not.
Period cbtes_validarfechacierre(Context& context, Date fecha);

// The suite's working day, which is the workstation's.
inline Date hoyfecha() { return today(); }

}  // namespace zelvor::suite
