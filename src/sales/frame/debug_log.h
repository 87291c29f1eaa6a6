#pragma once

#include <string_view>

#include "suite/data/context.h"

namespace zelvor::sales {

// DebugLog, which Context::trace reaches while the log is switched on: sends a line to the clipboard, the debug
// channel, a message window and a file, as the switches say. The file lies in the workstation's folder unless its
// name is a whole path.
void write_debug_line(suite::Context& context, std::string_view text);

}  // namespace zelvor::sales
