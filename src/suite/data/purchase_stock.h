#pragma once

#include <string_view>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace zelvor::suite {

class Context;

// PRODUC:STOCK_OCOMP: what open purchase orders of those days bring of the product. Purchasing keeps them, and it is
// not part of this installation, so nothing is on order.
inline Decimal produc_stock_ocomp(Context&, std::string_view /*product*/, Date /*desde*/, Date /*hasta*/) { return 0; }

}  // namespace zelvor::suite
