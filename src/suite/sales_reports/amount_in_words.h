#pragma once

#include <string>

#include "runtime/decimal.h"

namespace zelvor::suite {

// As a cheque is written: "mil doscientos veintiuno con 50/100".
std::string amount_in_words(const Decimal& amount);

}  // namespace zelvor::suite
