#pragma once

#include <string>
#include <string_view>

#include "suite/data/constants.h"

// SEG:AUDITAR: the trail of who used which window or sensitive action, and how that ended.
namespace zelvor::suite {

class Context;

// Answers the key by which to close the entry.
std::string audit_entry(Context& context, std::string_view procedure, std::string_view title, Request request);
void audit_exit(Context& context, const std::string& key, Response response);

}  // namespace zelvor::suite
