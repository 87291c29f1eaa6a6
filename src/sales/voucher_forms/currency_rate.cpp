/*
 * Keeps a voucher's exchange rate in step with its currency, and lets it be typed only for a
 * foreign one.
 */
#include "sales/voucher_forms/currency_rate.h"

#include "suite/data/currencies.h"

namespace zelvor::sales {

void CurrencyRate::accept_currency() {
  // Here standing_ is still the currency before this acceptance; it moves on only after the
  // comparison.
  const bool brings_rate = !options_.typed_rate_stands || cbt_.cotizacion.is_zero() || cbt_.id_moneda != standing_;
  if (brings_rate) cbt_.cotizacion = current_rate(context_, cbt_.id_moneda.str());
  standing_ = cbt_.id_moneda;
}

Entry CurrencyRate::rate_entry() const {
  Entry entry{"?CBT:COTIZACION", "Cotización:", cbt_.cotizacion, "n12.4"};
  entry.enabled_when([this] { return !is_national_currency(context_, cbt_.id_moneda); });
  return entry;
}

}  // namespace zelvor::sales
