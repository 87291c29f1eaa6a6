#pragma once

#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace zelvor {
struct Cbtes;
}

// A rate is national money for one unit of a currency. A blank currency is the national one, and a rate that is 0
// or missing counts as 1.
namespace zelvor::suite {

class Context;

// Parameter "Moneda_Nacional".
std::string national_currency(Context& context);
// Blank counts as national.
bool is_national_currency(Context& context, std::string_view currency);
// The rate that a voucher or value in `currency` may hold: the national currency's is always 1, whatever was typed,
// and any other must be above 0, or this throws Error.
Decimal checked_rate(Context& context, std::string_view currency, const Decimal& rate);
// Never 0.
Decimal current_rate(Context& context, std::string_view currency);
// The latest quotation up to that day, or else the current rate.
Decimal rate_on(Context& context, std::string_view currency, Date date);
// An amount of one currency in another. Not rounded.
Decimal at_current_rates(Context& context, const Decimal& amount, std::string_view from, std::string_view to);

// Once its type is chosen, a voucher takes the type's currency, or keeps its own, and that currency's current rate.
void cbte_cargar_moneda(Context& context, Cbtes& cbt);

struct Conversion {
  // Not rounded.
  Decimal amount;
  Decimal applied_rate;
};

// An amount in `currency`, which stood at `rate` on that date, in the target currency.
Conversion importe_convertir(Context& context, std::string_view currency, const Decimal& rate, Date date,
                             std::string_view target, const Decimal& amount);

}  // namespace zelvor::suite
