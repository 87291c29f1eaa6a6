#pragma once

#include "ui/list.h"
#include "ui/session.h"

namespace zelvor::suite {

// Lets the user say which columns the list shows, and in which order.
void set_up_columns(ui::Session& screen, ui::List& list);

}  // namespace zelvor::suite
