#pragma once

#include <initializer_list>
#include <string>

#include "runtime/value.h"

namespace zelvor {

std::string concat_values(std::initializer_list<Value> pieces);

// concat("Cuota ", number, " de ", count): each piece as Value::text() writes it. Give amounts and dates that the
// user will read through show(value, picture).
std::string concat(const auto&... pieces) { return concat_values({Value(pieces)...}); }

}  // namespace zelvor
