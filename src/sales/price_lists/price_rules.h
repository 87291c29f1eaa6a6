#pragma once

#include <optional>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "tables/prod_ofertas.h"

// Prices worked out from other prices. Prices keep four decimals.
namespace zelvor::sales {

inline constexpr int price_places = 4;

// The net price that, times the VAT factor, has that many decimals.
Decimal rounded_through(const Decimal& price, const Decimal& vat_factor, int places);

// The price of a product in a list that follows another: the parent's price times the list's coefficient, less the
// product's offer while it holds on `day`. Always in whole units: the final price, VAT included, when `vat_rate`
// is given, and the net price when it is not.
Decimal dependent_price(const Decimal& parent_price, const Decimal& coefficient, std::optional<Decimal> vat_rate,
                        const std::optional<ProdOfertas>& offer, Date day);

}  // namespace zelvor::sales
