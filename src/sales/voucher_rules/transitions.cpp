#include "sales/voucher_rules/transitions.h"

#include <algorithm>

#include "runtime/errors.h"

namespace zelvor::sales {

bool Transition::may_leave(int state) const {
  switch (from) {
    case From::any:
      return true;
    case From::any_but_void:
      return state != suite::Est_Cbte_Anulado;
    case From::listed:
      return std::ranges::find(states, state) != states.end();
  }
  return false;
}

bool check_may_leave(const Transition& transition, int state) {
  if (transition.may_leave(state)) return true;
  if (!transition.refusal.empty()) throw Error(std::string(transition.refusal), std::string(transition.refusal_title));
  return false;
}

bool take(const Transition& transition, Cbtes& cbt, int to) {
  if (!check_may_leave(transition, cbt.id_estado_cbte)) return false;
  cbt.id_estado_cbte = to;
  return true;
}

void store_state(db::Sql& sql, const Cbtes& cbt) {
  sql.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", cbt.id_estado_cbte, cbt.id_trans);
}

}  // namespace zelvor::sales
