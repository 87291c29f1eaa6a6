#pragma once

#include <string>

namespace zelvor::os {

// Throws Error: "No se puede <action> <subject>: <what the errno value means>."
[[noreturn]] void fail(const std::string& action, const std::string& subject, int error_number);

}  // namespace zelvor::os
