#pragma once

#include <string_view>

#include "suite/data/context.h"

namespace zelvor::sales {

// Asks for the type and value of a parameter that is missing. Answers whether it was added.
bool ask_to_add_parameter(suite::Context& context, std::string_view id);

}  // namespace zelvor::sales
