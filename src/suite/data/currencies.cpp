/*
 * Converts amounts between currencies by way of the national one, whose rate is fixed at 1; every
 * other rate is the worth of one unit in national currency. A blank currency code mostly stands
 * for the national one. Rates come from the currency's own record or, for a given date, from the
 * stored quotations.
 */
#include "suite/data/currencies.h"

#include "suite/data/context.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/valores_monedas.h"

namespace zelvor::suite {
namespace {

// Rates are used as divisors, so a missing one counts as 1.
Decimal never_zero(const Decimal& rate) { return rate.is_zero() ? Decimal(1) : rate; }

std::string or_national(Context& context, std::string_view currency) {
  return trim(currency).empty() ? national_currency(context) : clip(currency);
}

}  // namespace

std::string national_currency(Context& context) { return context.param_text("Moneda_Nacional"); }

bool is_national_currency(Context& context, std::string_view currency) {
  return or_national(context, currency) == national_currency(context);
}

// For the national currency the given rate is ignored, even a zero or negative one; for any other
// it must be above zero.
Decimal checked_rate(Context& context, std::string_view currency, const Decimal& rate) {
  if (is_national_currency(context, currency)) return 1;
  if (rate <= 0) throw Error("La cotización debe ser mayor que cero.", "Atención");
  return rate;
}

Decimal current_rate(Context& context, std::string_view currency) {
  if (is_national_currency(context, currency)) return 1;
  return never_zero(context.sql.find_or_blank<ValoresMonedas>(or_national(context, currency)).cotizacion);
}

Decimal rate_on(Context& context, std::string_view currency, Date date) {
  if (is_national_currency(context, currency)) return 1;
  // Takes the latest quotation on or before the date, passing over zero ones. With quotations on
  // the 3rd and the 10th, the 7th gets that of the 3rd.
  const std::string latest = context.sql.dialect().first(
      1,
      "select cotizacion_cpra from valores_monedas_coti "
      "where id_moneda = ? and fecha <= ? and cotizacion_cpra <> 0 order by id_moneda desc, fecha desc");
  const Decimal quotation = context.sql.value<Decimal>(latest, currency, date);
  // A currency with no quotation up to that date falls back on its current rate.
  return quotation.is_zero() ? current_rate(context, currency) : quotation;
}

Decimal at_current_rates(Context& context, const Decimal& amount, std::string_view from, std::string_view to) {
  return clip(from) == clip(to) ? amount : amount * current_rate(context, from) / current_rate(context, to);
}

void cbte_cargar_moneda(Context& context, Cbtes& cbt) {
  const auto type = context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
  // The currency of the voucher's type goes before the one already on the voucher, and the
  // national one fills in when both are blank.
  cbt.id_moneda = or_national(context, type.id_moneda.empty() ? cbt.id_moneda : type.id_moneda);
  cbt.cotizacion = current_rate(context, cbt.id_moneda);
}

// The source amount is valued at the rate passed in, not at a stored one, and only the target's
// rate is looked up by date. The answer carries the target's rate only when a third currency is
// involved, otherwise the source's. For example, 100 at a rate of 1000 is 100000 in national
// currency, and in a target at 1250 it is 80, answered with 1250.
Conversion importe_convertir(Context& context, std::string_view currency, const Decimal& rate, Date date,
                             std::string_view target, const Decimal& amount) {
  const Decimal own_rate = never_zero(rate);
  const std::string wanted = or_national(context, target);
  if (wanted == or_national(context, currency)) return {amount, own_rate};
  if (wanted == national_currency(context)) return {amount * own_rate, own_rate};
  const Decimal target_rate = rate_on(context, wanted, date);
  return {amount * own_rate / target_rate, target_rate};
}

}  // namespace zelvor::suite
