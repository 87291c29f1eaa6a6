#include "sales/voucher_rules/transitions.h"

#include <algorithm>

#include "runtime/concat.h"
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
    case From::all_but_listed:
      return std::ranges::find(states, state) == states.end();
  }
  return false;
}

bool check_may_leave(const Transition& transition, int state) {
  if (transition.may_leave(state)) return true;
  if (!transition.refusal.empty()) throw Error(std::string(transition.refusal), std::string(transition.refusal_title));
  return false;
}

void store_state(db::Sql& sql, const Cbtes& cbt) {
  sql.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", cbt.id_estado_cbte, cbt.id_trans);
}

void store_state_and_type(db::Sql& sql, const Cbtes& cbt) {
  sql.execute("update cbtes set id_estado_cbte = ?, id_tipo_cbte = ? where id_trans = ?", cbt.id_estado_cbte,
              cbt.id_tipo_cbte, cbt.id_trans);
}

void store_state_and_delivery(db::Sql& sql, const Cbtes& cbt) {
  sql.execute("update cbtes set id_estado_cbte = ?, fecha_estimada = ? where id_trans = ?", cbt.id_estado_cbte,
              Timestamp{cbt.fecha_estimada_d, cbt.fecha_estimada_t}, cbt.id_trans);
}

bool take_and_store(db::Sql& sql, const Transition& transition, Cbtes& cbt, int to) {
  if (!take(transition, cbt, to)) return false;
  store_state(sql, cbt);
  return true;
}

int type_state_or(const CbtesTipos& type, int kinds_own) {
  return type.id_estado_cbte != 0 ? type.id_estado_cbte : kinds_own;
}

int receipt_state(const Decimal& paid, const Decimal& applied) {
  if (paid > applied) return suite::Est_Cbte_Parcial;
  return paid == applied ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Pendiente;
}

int applied_line_state(const Decimal& collected, const Decimal& owed) {
  return collected == owed ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Parcial;
}

namespace {

// The transition's states as the values of an `in (...)` filter.
std::string placeholders(const Transition& transition) {
  std::string marks;
  for (std::size_t i = 0; i < transition.states.size(); ++i) marks += i == 0 ? "?" : ", ?";
  return marks;
}

}  // namespace

void store_line_balance(db::Sql& sql, int id_trans, int item, const Decimal& open, int state) {
  sql.execute("update cbtes_items set cantidad_saldo = ?, id_estado_cbte = ? where id_trans = ? and item = ?", open,
              state, id_trans, item);
}

void close_lines(db::Sql& sql, int id_trans) {
  sql.execute("update cbtes_items set cantidad_saldo = 0, id_estado_cbte = ? where id_trans = ?",
              suite::Est_Cbte_Cumplido, id_trans);
}

void settle_by_open_quantities(db::Sql& sql, int order) {
  const db::Row sums =
      sql.rows(
             "select coalesce(sum(cantidad), 0), coalesce(sum(cantidad_saldo), 0) from cbtes_items where id_trans = ?",
             order)
          .front();
  const Decimal ordered = sums[0].decimal();
  const Decimal open = sums[1].decimal();
  if (!open.is_zero() && open == ordered) return;
  sql.execute("update cbtes set id_estado_cbte = ? where id_trans = ?",
              open.is_zero() ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Parcial, order);
}

int count_open_orders(db::Sql& sql, int id_cliente) {
  const auto& states = transitions::suspend_earlier_order.states;
  return sql.value<int>(concat("select count(*) from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
                               " where c.id_cliente = ? and t.compromete_pedido in (1, -1) and c.id_estado_cbte in (",
                               placeholders(transitions::suspend_earlier_order), ")"),
                        id_cliente, states.at(0), states.at(1), states.at(2));
}

void suspend_open_orders(db::Sql& sql, int id_cliente) {
  const auto& states = transitions::suspend_earlier_order.states;
  sql.execute(concat("update cbtes set id_estado_cbte = ? where id_cliente = ? and id_estado_cbte in (",
                     placeholders(transitions::suspend_earlier_order),
                     ") and id_tipo_cbte in (select id_tipo_cbte from cbtes_tipos where compromete_pedido in (1, -1))"),
              suite::Est_Cbte_Suspendido, id_cliente, states.at(0), states.at(1), states.at(2));
}

// Driven by the selection, each voucher found by its key: "id_trans in (selection)" would be asked of every voucher of
// the company. The selected id is given as a value (+ 0), which no index finds, so that the database walks the
// selection and looks up the vouchers rather than the other way round.
void reopen_unapplied(db::Sql& sql, std::string_view selection, int id_cliente) {
  const auto& states = transitions::balance_follows.states;
  sql.execute(
      concat("merge into cbtes x using (", selection,
             ") v on x.id_trans = v.id_trans + 0 when matched and x.id_estado_cbte in (",
             placeholders(transitions::balance_follows), ") then update set saldo = x.imp_total, id_estado_cbte = ?"),
      id_cliente, states.at(0), states.at(1), states.at(2), suite::Est_Cbte_Pendiente);
}

}  // namespace zelvor::sales
