#pragma once

#include "runtime/date.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// "Rango de Fechas": edits the two dates, with buttons for whole months and years. They change only when the user
// accepts a valid range, which is what it answers; the context's response says the same.
bool date_range(suite::Context& context, Date& desde, Date& hasta);

// The same over the handed-over dates, which keep the range for the next caller.
inline bool date_range(suite::Context& context) {
  return date_range(context, context.handover.fecha_desde, context.handover.fecha_hasta);
}

// "Período": the month of a date, which becomes its first day when the user accepts it; answers the same.
bool period(suite::Context& context, Date& desde);

}  // namespace zelvor::sales
