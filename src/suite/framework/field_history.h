#pragma once

#include "suite/framework/window_manager.h"

namespace zelvor::suite {

// The history key of a form. Ctrl+H, or Ctrl and the apostrophe, gives the focused field the value that it had when
// this thread last saved the same form.
void add_history_key(WindowManager& form);

// The form has been saved.
void keep_field_history(WindowManager& form);

}  // namespace zelvor::suite
