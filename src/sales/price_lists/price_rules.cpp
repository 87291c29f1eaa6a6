/*
 * Rounds a net price by way of its amount with VAT, and uses that rounding to price an item from
 * its parent's.
 */
#include "sales/price_lists/price_rules.h"

#include "runtime/percentages.h"

namespace zelvor::sales {

Decimal rounded_through(const Decimal& price, const Decimal& vat_factor, int places) {
  // With price 10, factor 1.21 and 0 places, 12.1 becomes 12, and 12 / 1.21 is kept as 9.9174.
  return ((price * vat_factor).rounded(places) / vat_factor).rounded(price_places);
}

Decimal dependent_price(const Decimal& parent_price, const Decimal& coefficient, std::optional<Decimal> vat_rate,
                        const std::optional<ProdOfertas>& offer, Date day) {
  const Decimal factor = vat_rate ? plus_percent(1, *vat_rate).rounded(price_places) : Decimal(1);
  const Decimal price = rounded_through(parent_price * coefficient, factor, 0);
  // An offer counts on its first and last days too.
  if (!offer || offer->fecha_desde_d > day || offer->fecha_hasta_d < day) return price;
  // The discount comes off the price already rounded, so the result has to be rounded again.
  return rounded_through(less_percent(price, offer->porc_bonif), factor, 0);
}

}  // namespace zelvor::sales
