#pragma once

#include <string>

#include "db/sql.h"
#include "runtime/date.h"

namespace zelvor::sales {

// A line carries the analysis number of the goods. Once a later voucher of another type, neither fulfilled nor void,
// has a line of the same product and number, the goods have moved on, and the line is no longer offered. Vouchers
// of the line's own type do not count. `containing`: that voucher's number need only contain the line's.
struct AnalysisUse {
  std::string analisis;
  std::string id_producto;
  Date fecha;
  std::string id_tipo_cbte;
};
bool moved_on_later(db::Sql& sql, const AnalysisUse& use, bool containing = false);

}  // namespace zelvor::sales
