#pragma once

#include "runtime/decimal.h"

// Nothing here rounds.
namespace zelvor {

inline Decimal percent_of(const Decimal& amount, const Decimal& percent) { return amount * percent / 100; }
inline Decimal plus_percent(const Decimal& amount, const Decimal& percent) { return amount * (1 + percent / 100); }
inline Decimal less_percent(const Decimal& amount, const Decimal& percent) { return amount * (1 - percent / 100); }
// The amount that plus_percent() turns into `gross`.
inline Decimal net_of_percent(const Decimal& gross, const Decimal& percent) { return gross / (1 + percent / 100); }

}  // namespace zelvor
