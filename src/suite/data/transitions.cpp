/*
 * Enforces the declared state changes of vouchers, instalments, cash movements, values and line
 * marks, and writes them to the tables. A Transition says which states it leaves and where it may
 * lead. The states left are checked either in memory, by check_may_leave on a row already read, or
 * in the update itself, by the condition from leaves_from. An undeclared destination throws
 * UndeclaredEdge before anything is written, whereas a row in the wrong state is refused or simply
 * not matched. Several of the store functions run more than one update and open no transaction
 * themselves.
 */
#include "suite/data/transitions.h"

#include <algorithm>

#include "db/sql.h"
#include "runtime/concat.h"
#include "runtime/errors.h"

namespace zelvor::suite {

bool Transition::may_leave(int state) const {
  switch (from) {
    case From::any:
    // A birth has no earlier state to object to, so it passes like any.
    case From::nothing:
      return true;
    case From::any_but_void:
      return state != Est_Cbte_Anulado;
    case From::listed:
      return std::ranges::find(states, state) != states.end();
    case From::all_but_listed:
      return std::ranges::find(states, state) == states.end();
  }
  // Reached only by a value outside the enumeration, which is refused.
  return false;
}

// A target that names a source is judged by that source alone, against to_chosen, and its state
// number is not looked at. Without a source, the number has to be among the states in to.
bool Transition::may_lead_to(const Target& target) const {
  if (!target.source.empty()) return std::ranges::find(to_chosen, target.source) != to_chosen.end();
  return std::ranges::find(to, target.state) != to.end();
}

// Guards the code's own declarations: what it throws means that a caller asked for an edge the
// transition does not declare, not that the user did something forbidden.
void check_leads_to(const Transition& transition, const Target& to) {
  if (transition.may_lead_to(to)) return;
  throw UndeclaredEdge(concat("The transition \"", transition.name, "\" does not lead to state ", to.state,
                              to.source.empty() ? "" : concat(" (", to.source, ")")));
}

// A refusal reaches the caller in one of two ways: as an Error with the transition's own text, or,
// when it has no text, as false. The result therefore has to be tested even though the function
// can throw.
bool check_may_leave(const Transition& transition, int state) {
  if (transition.may_leave(state)) return true;
  if (!transition.refusal.empty()) throw Error(std::string(transition.refusal), std::string(transition.refusal_title));
  return false;
}

// Gives the state to write into a new row, once the transition is known to be a birth and to lead
// there.
int born_in(const Transition& transition, const Target& to) {
  if (transition.from != Transition::From::nothing) {
    throw UndeclaredEdge(concat("The transition \"", transition.name, "\" is no birth"));
  }
  check_leads_to(transition, to);
  return to.state;
}

// One placeholder per listed state, so three states give "?, ?, ?".
std::string state_marks(const Transition& transition) {
  std::string marks;
  for (std::size_t i = 0; i < transition.states.size(); ++i) marks += i == 0 ? "?" : ", ?";
  return marks;
}

// The SQL counterpart of may_leave; a change to the rule in one has to be made in the other. The
// states are bound in the order of the placeholders. Transitions from any state or from nothing
// have no condition to give and throw, so callers that accept them must branch before calling.
db::Condition leaves_from(const Transition& transition, std::string_view column) {
  switch (transition.from) {
    case Transition::From::listed:
      return {concat(column, " in (", state_marks(transition), ")"),
              {transition.states.begin(), transition.states.end()}};
    case Transition::From::all_but_listed:
      return {concat(column, " not in (", state_marks(transition), ")"),
              {transition.states.begin(), transition.states.end()}};
    case Transition::From::any_but_void:
      return {concat(column, " <> ?"), {Est_Cbte_Anulado}};
    case Transition::From::any:
    case Transition::From::nothing:
      break;
  }
  throw UndeclaredEdge(concat("The transition \"", transition.name, "\" filters no row by its state"));
}

// Appends the values of each filter to those given. Placeholders are matched by position, so the
// filters have to be passed in the order in which their text appears in the statement.
Values with_filters(Values values, std::initializer_list<const db::Condition*> filters) {
  for (const db::Condition* filter : filters) values.insert(values.end(), filter->values.begin(), filter->values.end());
  return values;
}

// Writes the state that cbt already holds. No transition is passed, so none is checked at this
// point.
void store_state(db::Sql& sql, const Cbtes& cbt) {
  sql.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", cbt.id_estado_cbte, cbt.id_trans);
}

void store_state_and_number(db::Sql& sql, const Cbtes& cbt) {
  sql.execute("update cbtes set comprobante_nro = ?, id_estado_cbte = ? where id_trans = ?", cbt.comprobante_nro,
              cbt.id_estado_cbte, cbt.id_trans);
}

void store_balance_and_state(db::Sql& sql, int id_trans, const Money& saldo, int state) {
  sql.execute("update cbtes set saldo = ?, id_estado_cbte = ? where id_trans = ?", saldo, state, id_trans);
}

void store_balance_and_state(db::Sql& sql, const ClientesCtacte& instalment) {
  sql.execute("update clientes_ctacte set saldo = ?, id_estado_cbte = ? where id_trans = ? and nro_cuota = ?",
              instalment.saldo, instalment.id_estado_cbte, instalment.id_trans, instalment.nro_cuota);
}

// The list is kept by hand: a transition declared elsewhere is missing from it until it is added
// here. It holds pointers to the declared objects, not copies.
std::vector<const Transition*> suite_transitions() {
  namespace t = transitions;
  return {&t::balance_follows,
          &t::lower_open_instalment,
          &t::voucher_drawn_on,
          &t::fulfil_settled,
          &t::settle_exchange_difference,
          &t::void_with_instalments,
          &t::issue_by_printing,
          &t::release_held_instalments,
          &t::receipt_by_balance,
          &t::chosen_state,
          &t::cash_movement_born,
          &t::receipt_concept_born,
          &t::release_held_cash_movement,
          &t::cash_movement_with_voucher,
          &t::void_cash_movement,
          &t::value_born,
          &t::value_keeps_stored_state,
          &t::withdraw_value,
          &t::line_mark_born,
          &t::line_mark_as_its_source,
          &t::typed_line_marks,
          &t::approve_line_marks,
          &t::decide_line_mark,
          &stages::order_stage_born,
          &stages::stage_as_its_order,
          &stages::note_stage_delivered,
          &stages::source_stage_delivered};
}

void stages::store_delivered(db::Sql& sql, int id_trans) {
  // The destination is fixed, yet it is still checked, so that the write and the declaration
  // cannot drift apart unnoticed.
  check_leads_to(source_stage_delivered, Est_Proceso_Remitido);
  sql.execute("update cbtes set id_estado_proceso = ? where id_trans = ?", Est_Proceso_Remitido, id_trans);
}

// The voucher and all its instalments change together, whatever state each was in. They are two
// statements, so a caller that needs both or neither has to run them in one transaction.
void store_void_with_instalments(db::Sql& sql, int id_trans) {
  check_leads_to(transitions::void_with_instalments, Est_Cbte_Anulado);
  sql.execute("update cbtes set id_estado_cbte = ?, flag_anulado = 1 where id_trans = ?", Est_Cbte_Anulado, id_trans);
  sql.execute("update clientes_ctacte set id_estado_cbte = ? where id_trans = ?", Est_Cbte_Anulado, id_trans);
}

void store_cash_movement_state(db::Sql& sql, const Transition& transition, int id_trans, int to) {
  check_leads_to(transition, to);
  // leaves_from throws for a transition from any state, so this case takes plain updates without a
  // filter.
  if (transition.from == Transition::From::any) {
    sql.execute("update cajas_mov set id_estado_mov_caja = ? where id_trans = ?", to, id_trans);
    sql.execute("update cajas_mov_conceptos set id_estado_concepto = ? where id_trans = ?", to, id_trans);
    return;
  }
  // The movement and its concept lines are each filtered by their own state column. A line that is
  // not in one of the states to be left stays as it is, even when its movement changes.
  const db::Condition movement = leaves_from(transition, "id_estado_mov_caja");
  const db::Condition concept_line = leaves_from(transition, "id_estado_concepto");
  sql.run("update cajas_mov set id_estado_mov_caja = ? where id_trans = ? and " + movement.sql,
          with_filters({to, id_trans}, {&movement}));
  sql.run("update cajas_mov_conceptos set id_estado_concepto = ? where id_trans = ? and " + concept_line.sql,
          with_filters({to, id_trans}, {&concept_line}));
}

// Values change from whatever state: a transition of theirs that lists the states it leaves would need its filter here.
void store_value_state(db::Sql& sql, const Transition& transition, int id_valor, int to) {
  // These updates have no state filter, so a transition that restricts where it starts is rejected
  // rather than applied too widely.
  if (transition.from != Transition::From::any) throw UndeclaredEdge(concat(transition.name, " filters no value"));
  check_leads_to(transition, to);
  sql.execute("update valores set id_estado_valor = ? where id_valor = ?", to, id_valor);
  sql.execute("update valores_mov set id_estado_valor = ? where id_valor = ?", to, id_valor);
}

void store_voucher_values_state(db::Sql& sql, const Transition& transition, int id_trans, int to) {
  if (transition.from != Transition::From::any) throw UndeclaredEdge(concat(transition.name, " filters no value"));
  check_leads_to(transition, to);
  sql.execute("update valores set id_estado_valor = ? where id_trans = ?", to, id_trans);
}

// A mark is the character code of its letter: 65 becomes "A", and 0 becomes an empty text.
std::string transitions::mark_letter(int mark) {
  return mark == 0 ? std::string() : std::string(1, static_cast<char>(mark));
}

// The reverse of mark_letter. Leading spaces are skipped and only the first letter counts, so " A"
// gives 65 and a blank text gives 0. The cast through unsigned char keeps codes above 127 from
// turning negative.
int transitions::mark_of(std::string_view letter) {
  const std::size_t first = letter.find_first_not_of(' ');
  return first == std::string_view::npos ? 0 : static_cast<unsigned char>(letter[first]);
}

void store_line_marks(db::Sql& sql, const Transition& transition, int id_trans, const Target& to) {
  // All the lines of the voucher are updated with no look at their present marks, so only a
  // transition from any state is accepted.
  if (transition.from != Transition::From::any) throw UndeclaredEdge(concat(transition.name, " filters no line"));
  check_leads_to(transition, to);
  sql.execute("update cbtes_items set flag_qa = ? where id_trans = ?", transitions::mark_letter(to.state), id_trans);
}

void store_line_mark(db::Sql& sql, const Transition& transition, int id_trans, int item, int to) {
  check_leads_to(transition, to);
  sql.execute("update cbtes_items set flag_qa = ? where id_trans = ? and item = ?", transitions::mark_letter(to),
              id_trans, item);
}

void release_held_instalments(db::Sql& sql, int id_trans) {
  const Transition& released = transitions::release_held_instalments;
  check_leads_to(released, Est_Cbte_Pendiente);
  // Instalments in other states do not match and keep theirs; finding none to release is no error.
  const db::Condition held = leaves_from(released, "id_estado_cbte");
  sql.run("update clientes_ctacte set id_estado_cbte = ? where id_trans = ? and " + held.sql,
          with_filters({Est_Cbte_Pendiente, id_trans}, {&held}));
}

// Fulfils the voucher only if its balance is 0, its state is one that fulfil_settled leaves, and
// no instalment is in a state that lower_open_instalment leaves. The database tests all three
// within the update, so there is no earlier read that could be out of date. Otherwise nothing
// changes, and the caller is not told.
void fulfil_if_settled(db::Sql& sql, int id_trans) {
  check_leads_to(transitions::fulfil_settled, Est_Cbte_Cumplido);
  const db::Condition settled = leaves_from(transitions::fulfil_settled, "id_estado_cbte");
  const db::Condition open = leaves_from(transitions::lower_open_instalment, "id_estado_cbte");
  // This condition carries its own id_trans. For voucher 50 the full list is the new state, 50,
  // the states of settled, 50 again, then the states of open, just as the placeholders run.
  const db::Condition no_open_instalment{
      "not exists (select 1 from clientes_ctacte where id_trans = ? and " + open.sql + ")",
      with_filters({id_trans}, {&open})};
  sql.run("update cbtes set id_estado_cbte = ? where id_trans = ? and saldo = 0 and " + settled.sql + " and " +
              no_open_instalment.sql,
          with_filters({Est_Cbte_Cumplido, id_trans}, {&settled, &no_open_instalment}));
}

// Returns true only if this call changed the instalment. It gives false when the instalment does
// not exist, still has a balance, or is not in a state that settle_exchange_difference leaves.
bool settle_instalment_difference(db::Sql& sql, int id_trans, int nro_cuota) {
  const Transition& settled = transitions::settle_exchange_difference;
  check_leads_to(settled, Est_Cbte_Cumplido);
  const db::Condition awaiting = leaves_from(settled, "id_estado_cbte");
  return sql.run(
                "update clientes_ctacte set id_estado_cbte = ? where id_trans = ? and nro_cuota = ? and saldo = 0"
                " and " +
                    awaiting.sql,
                with_filters({Est_Cbte_Cumplido, id_trans, nro_cuota}, {&awaiting}))
             .affected > 0;
}

}  // namespace zelvor::suite
