#pragma once

#include "suite/framework/window_manager.h"

namespace zelvor::suite {

// SSEC::ViewRecord: the next form that this thread opens may only show its record.
void set_view_only(Context& context);

// A form's first step. Takes and clears that flag, under which a change becomes a view, and an insertion or a
// deletion is denied: the user is told and the answer is false.
bool obey_view_only(WindowManager& form);

}  // namespace zelvor::suite
