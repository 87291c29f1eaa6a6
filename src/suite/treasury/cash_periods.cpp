/*
 * Tells whether a cash period is open, and lists the open ones that a business unit can use.
 */
#include "suite/treasury/cash_periods.h"

#include "tables/cajas.h"
#include "tables/cajas_periodos.h"

namespace zelvor::suite {
namespace {

constexpr int open_period = 1;

}  // namespace

// A number without a row gives a blank record, which does not count as open.
bool is_cash_period_open(db::Sql& sql, int id_periodo_caja) {
  return sql.find_or_blank<CajasPeriodos>(id_periodo_caja).id_estado_caja == open_period;
}

std::vector<int> open_cash_periods(db::Sql& sql, std::string_view id_unid_negocio) {
  std::vector<int> ids;
  for (const CajasPeriodos& period : sql.select<CajasPeriodos>(col(&CajasPeriodos::id_estado_caja) == open_period)) {
    // The unit belongs to the register, not to the period, so each open period's register is
    // looked up.
    const Text<10> unit = sql.find_or_blank<Cajas>(period.id_caja).id_unid_negocio;
    if (id_unid_negocio.empty() || unit.empty() || unit == id_unid_negocio) ids.push_back(period.id_periodo_caja);
  }
  return ids;
}

}  // namespace zelvor::suite
