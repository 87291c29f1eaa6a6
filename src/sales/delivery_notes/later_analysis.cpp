/*
 * Decides with one query whether goods went on to a later voucher.
 */
#include "sales/delivery_notes/later_analysis.h"

#include "runtime/text.h"
#include "suite/data/constants.h"

namespace zelvor::sales {

bool moved_on_later(db::Sql& sql, const AnalysisUse& use, bool containing) {
  const std::string number = trim(use.analisis);
  // Without a number, the pattern would be "%%" and match every number.
  if (number.empty()) return false;
  const std::string same_number = containing ? "i.analisis like ?" : "i.analisis = ?";
  // Starts the day after: a line of 10 March looks from 11 March on, so vouchers of the same day
  // do not count.
  const db::Rows later = sql.rows(
      "select c.fecha, c.id_tipo_cbte from cbtes_items i join cbtes c on c.id_trans = i.id_trans "
      "where c.id_estado_cbte not in (?, ?) and " +
          same_number + " and i.id_producto = ? and c.fecha >= ? order by c.fecha desc",
      suite::Est_Cbte_Cumplido, suite::Est_Cbte_Anulado, containing ? "%" + number + "%" : number,
      trim(use.id_producto), use.fecha + 1);
  const std::string own_type = trim(use.id_tipo_cbte);
  for (const auto& voucher : later) {
    if (trim(voucher[1].text()) != own_type) return true;
  }
  return false;
}

}  // namespace zelvor::sales
