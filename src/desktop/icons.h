#pragma once

#include <QIcon>

#include "ui/state.h"

namespace zelvor::desktop {

// From the icon theme, or from Qt's own few where that is not installed. Null for Icon::none.
QIcon icon_of(ui::Icon icon);
QIcon program_icon();

}  // namespace zelvor::desktop
