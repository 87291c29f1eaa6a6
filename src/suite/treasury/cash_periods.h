#pragma once

#include <string_view>
#include <vector>

#include "db/sql.h"

namespace zelvor::suite {

bool is_cash_period_open(db::Sql& sql, int id_periodo_caja);

// Those of a business unit's registers and of registers that have none; all of them for a blank unit.
std::vector<int> open_cash_periods(db::Sql& sql, std::string_view id_unid_negocio);

}  // namespace zelvor::suite
