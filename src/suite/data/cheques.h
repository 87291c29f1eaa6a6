#pragma once

#include <string_view>

#include "runtime/decimal.h"

namespace zelvor::suite {

class Context;

// The customer's cheques (its values') that have left the portfolio but will be credited only after today, by their
// latest movement, in that currency.
Money cliente_saldocheq_pendacred(Context& context, int id_cliente, std::string_view currency);

}  // namespace zelvor::suite
