#pragma once

#include <string>
#include <string_view>

#include "runtime/date.h"
#include "suite/data/context.h"
#include "ui/control.h"
#include "ui/window.h"

namespace zelvor::sales {

// Answers the day picked from a month grid that starts on `date`, or on today when that is empty. "Salir" answers
// that starting day; closing the window answers `date` as it was passed.
Date calendar(suite::Context& context, std::string_view title, Date date);

inline int days_in_month(int month, int year) { return Date(year, month, 1).last_of_month().day(); }

// A date entry with its calendar button, which F3 presses too. A picked day is accepted as a typed one is.
//
//   date_field(context, window, Entry{"?CBT:FECHA_D", "Fecha:", cbt.fecha_d}.required(), "?CALENDARIO")
ui::Control date_field(suite::Context& context, ui::Window& window, ui::Control entry, std::string button);

}  // namespace zelvor::sales
