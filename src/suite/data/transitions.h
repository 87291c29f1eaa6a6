#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/condition.h"
#include "runtime/decimal.h"
#include "suite/data/constants.h"
#include "tables/cbtes.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::db {
class Sql;
}

// How a voucher's state changes: a transition by name, with the states that it may leave from and those it may lead
// to written beside it. Every change of a state, here and in the modules above, takes one; none assigns a state by
// hand, and an edge that no transition declares is refused. The changes that the suite's own routines make (balances
// of instalments, voiding, receipts, numbering by printing, the state chosen from a list) are named below, beside the
// mechanism.
namespace zelvor::suite {

// Where a state comes from that the company, the voucher's type or the voucher itself sets, rather than the code.
namespace chosen {
// The state that the type gives the vouchers born with it (CBTES_TIPOS.ID_ESTADO_CBTE): any of the list of states.
inline constexpr std::string_view type_initial = "the type's initial state";
// The state that the row stood in, kept or given back.
inline constexpr std::string_view kept = "the state stored for it";
// The state of the voucher that a line or an instalment belongs to.
inline constexpr std::string_view its_voucher = "its voucher's state";
// The process stage of the order that a voucher is taken from.
inline constexpr std::string_view its_order = "its order's stage";
// The mark of the line that a line is taken from.
inline constexpr std::string_view its_source = "its source line's mark";
// A state that the user picks from the list of states.
inline constexpr std::string_view from_the_list = "any of the list of states";
}  // namespace chosen

// The state that a transition leads to: one that the code names, or one read from where it is chosen (a company
// parameter by its name, or one of `chosen`), which the transition must declare as a source.
struct Target {
  int state;
  std::string_view source = {};

  Target(int named) : state(named) {}  // NOLINT: a state that the code names is a target as it stands.
  Target(int read, std::string_view from) : state(read), source(from) {}
};

// The vouchers and rows whose states a transition changes, each with a graph of its own.
enum class Kind {
  voucher,
  invoice,
  receipt,
  quote,
  order,
  note,
  transfer,
  billing_order,
  coupon,
  line,
  instalment,
  cash_movement,
  value,
  line_mark,
  process_stage
};

struct Transition {
  // `all_but_listed` leaves every state but those listed. A birth comes from `nothing`: the row is not stored yet, and
  // what its buffer holds is no state that it leaves.
  enum class From { listed, all_but_listed, any_but_void, any, nothing };

  std::string_view name;
  From from = From::any_but_void;
  // With From::listed, the states that it may leave from.
  std::vector<int> states = {};
  // The states that it may lead to, and the sources of those that are chosen elsewhere.
  std::vector<int> to = {};
  std::vector<std::string_view> to_chosen = {};
  // What the user is told when the voucher stands in another state. Empty: the transition is simply not taken.
  std::string_view refusal = {};
  std::string_view refusal_title = {};
  // What it changes; and where the state that it leaves is chosen, when that is a parameter (it is then built with
  // that state as its only listed one).
  std::vector<Kind> kinds = {Kind::voucher};
  std::string_view from_chosen = {};

  bool may_leave(int state) const;
  bool may_lead_to(const Target& to) const;
};

// A change of state that no transition declares is a fault in the code, not something the user can mend.
class UndeclaredEdge : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws Error with the transition's refusal when it may not leave that state and has one; answers whether it may.
bool check_may_leave(const Transition& transition, int state);
// Throws UndeclaredEdge unless the transition declares the target among those it may lead to.
void check_leads_to(const Transition& transition, const Target& to);
// Gives the row (a header, a line, an instalment) the state `to` when the transition may leave the state it has, and
// answers whether it did. One that may not leave throws Error with the transition's refusal, if it has one; one that
// does not declare `to` throws UndeclaredEdge, unless the row stands in that state already and so changes nothing.
// The same for a state held in a column of another name: a cash movement's, a payment value's.
template <class State>
bool take_state(const Transition& transition, State& state, const Target& to) {
  if (!check_may_leave(transition, state)) return false;
  if (to.state != state || !to.source.empty()) check_leads_to(transition, to);
  state = static_cast<State>(to.state);
  return true;
}
template <class Row>
bool take(const Transition& transition, Row& row, const Target& to) {
  return take_state(transition, row.id_estado_cbte, to);
}
// The state of a row being born by the transition, for a row built in place; throws UndeclaredEdge unless the
// transition is a birth that declares it.
int born_in(const Transition& transition, const Target& to);
// Every transition of the suite's, for the graph of states.
std::vector<const Transition*> suite_transitions();
// The listed states of a transition as the values of an `in (...)` filter, and its marks.
std::string state_marks(const Transition& transition);
// The filter of the rows whose `column` stands in a state that the transition leaves from, its listed states bound
// from the transition itself; one that leaves any state, or none, filters nothing and throws UndeclaredEdge.
db::Condition leaves_from(const Transition& transition, std::string_view column);
// The values of a statement: those bound before its filters, then each filter's, in the order of their marks.
Values with_filters(Values values, std::initializer_list<const db::Condition*> filters);

// Stores the state that a transition gave the header, which the open transaction has locked; with its number, or
// with its balance; and an instalment's balance with its state.
void store_state(db::Sql& sql, const Cbtes& cbt);
void store_state_and_number(db::Sql& sql, const Cbtes& cbt);
void store_balance_and_state(db::Sql& sql, int id_trans, const Money& saldo, int state);
void store_balance_and_state(db::Sql& sql, const ClientesCtacte& instalment);

// Updates over many rows, each with its transition's states as its filter.

// The voucher and all its instalments void.
void store_void_with_instalments(db::Sql& sql, int id_trans);
// The voucher's cash movement and its concept lines in the state `to`, those that stand in a state the transition
// leaves.
void store_cash_movement_state(db::Sql& sql, const Transition& transition, int id_trans, int to);
// A payment value in the state `to`, with its movements; and every value of a voucher, without theirs.
void store_value_state(db::Sql& sql, const Transition& transition, int id_valor, int to);
void store_voucher_values_state(db::Sql& sql, const Transition& transition, int id_trans, int to);
// Every line of the voucher with the mark `to`, or the one line; the caller has read that the line may leave its own.
void store_line_marks(db::Sql& sql, const Transition& transition, int id_trans, const Target& to);
void store_line_mark(db::Sql& sql, const Transition& transition, int id_trans, int item, int to);
// The voucher's instalments held void until its printing, pending.
void release_held_instalments(db::Sql& sql, int id_trans);
// The voucher, once it owes nothing and none of its instalments is open or awaits its exchange difference, is
// fulfilled; otherwise it keeps its state.
void fulfil_if_settled(db::Sql& sql, int id_trans);
// The instalment paid whole that awaited its exchange difference, fulfilled; answers whether it was.
bool settle_instalment_difference(db::Sql& sql, int id_trans, int nro_cuota);

namespace transitions {

// A stored voucher that is changed, or whose applications on the account are undone, follows its balance; one waiting
// for its approval or authorisation, or void, stays as it is. So does each of its instalments.
inline const Transition balance_follows{.name = "balance follows",
                                        .from = Transition::From::listed,
                                        .states = {Est_Cbte_Pendiente, Est_Cbte_Cumplido, Est_Cbte_Parcial},
                                        .to = {Est_Cbte_Pendiente, Est_Cbte_Cumplido, Est_Cbte_Parcial},
                                        .kinds = {Kind::voucher, Kind::instalment}};
// An instalment still open, pending or partly paid, is lowered by what is applied to it; one fulfilled, void or not
// yet approved takes nothing.
inline const Transition lower_open_instalment{.name = "lower open instalment",
                                              .from = Transition::From::listed,
                                              .states = {Est_Cbte_Pendiente, Est_Cbte_Parcial},
                                              .to = {Est_Cbte_Pendiente, Est_Cbte_Cumplido, Est_Cbte_Parcial},
                                              .kinds = {Kind::instalment}};
// The voucher of a lowered instalment is partly paid, whatever it stood in, as the application drew on it.
inline const Transition voucher_drawn_on{
    .name = "voucher drawn on", .from = Transition::From::any, .to = {Est_Cbte_Parcial}};
// A voucher paid off, pending or partly paid, is fulfilled when none of its instalments is still open.
inline const Transition fulfil_settled{.name = "fulfil settled",
                                       .from = Transition::From::listed,
                                       .states = {Est_Cbte_Pendiente, Est_Cbte_Parcial},
                                       .to = {Est_Cbte_Cumplido}};
// An instalment paid whole that awaited its exchange difference is fulfilled once the difference is booked.
inline const Transition settle_exchange_difference{.name = "settle exchange difference",
                                                   .from = Transition::From::listed,
                                                   .states = {Est_Cbte_Parcial},
                                                   .to = {Est_Cbte_Cumplido},
                                                   .kinds = {Kind::instalment}};
// A voucher voided with its instalments, whatever it stood in: also one left void until its printing numbers it.
inline const Transition void_with_instalments{.name = "void with instalments",
                                              .from = Transition::From::any,
                                              .to = {Est_Cbte_Anulado},
                                              .kinds = {Kind::voucher, Kind::instalment}};
// A voucher numbered by its printing, stored void or new until then, takes the state of its issue.
inline const Transition issue_by_printing{.name = "issue by printing",
                                          .from = Transition::From::listed,
                                          .states = {Est_Cbte_Anulado, Est_Cbte_Nuevo},
                                          .to = {Est_Cbte_Pendiente, Est_Cbte_Cumplido},
                                          .to_chosen = {chosen::type_initial},
                                          .kinds = {Kind::invoice}};
// The instalments that a voucher held void until its printing are pending once it is printed.
inline const Transition release_held_instalments{.name = "release held instalments",
                                                 .from = Transition::From::listed,
                                                 .states = {Est_Cbte_Anulado},
                                                 .to = {Est_Cbte_Pendiente},
                                                 .kinds = {Kind::instalment}};
// A receipt being saved, and each line of what it collects, take the state of what they leave open, whatever they
// stood in before: new, or as a changed receipt was stored.
inline const Transition receipt_by_balance{.name = "receipt by balance",
                                           .from = Transition::From::any,
                                           .to = {Est_Cbte_Pendiente, Est_Cbte_Cumplido, Est_Cbte_Parcial},
                                           .kinds = {Kind::receipt, Kind::line}};
// A state chosen from the list of states, for any voucher but a void one (voiding gives back what it took, which a
// bare change of state would not).
inline const Transition chosen_state{.name = "chosen state",
                                     .to_chosen = {chosen::from_the_list},
                                     .refusal = "No se puede cambiar el estado de un comprobante anulado.",
                                     .refusal_title = "Error"};

// A voucher's cash movement (CAJAS_MOV.ID_ESTADO_MOV_CAJA, which its concept lines follow). A sale paid in cash is
// born with it, held until its printing when its type prints, else done, as a receipt's is.
inline const Transition cash_movement_born{.name = "cash movement born",
                                           .from = Transition::From::nothing,
                                           .to = {cash_movement_on_hold, cash_movement_done},
                                           .kinds = {Kind::cash_movement}};
// The concept lines of a receipt or a value exchange are born in their own state, as they wait for no printing.
inline const Transition receipt_concept_born{.name = "receipt concept born",
                                             .from = Transition::From::nothing,
                                             .to = {cash_concept_of_receipt},
                                             .kinds = {Kind::cash_movement}};
// One held until its printing is done once the sale is printed.
inline const Transition release_held_cash_movement{.name = "release held cash movement",
                                                   .from = Transition::From::listed,
                                                   .states = {cash_movement_on_hold},
                                                   .to = {cash_movement_done},
                                                   .kinds = {Kind::cash_movement}};
// A cash sale whose state is stored again (approved, authorised) has its movement done, whatever it stood in.
inline const Transition cash_movement_with_voucher{.name = "cash movement with its voucher",
                                                   .from = Transition::From::any,
                                                   .to = {cash_movement_done},
                                                   .kinds = {Kind::cash_movement}};
// A voided voucher's movement takes its voucher's void state, whatever it stood in.
inline const Transition void_cash_movement{.name = "void cash movement",
                                           .from = Transition::From::any,
                                           .to = {Est_Cbte_Anulado},
                                           .kinds = {Kind::cash_movement}};

// A payment value (VALORES.ID_ESTADO_VALOR): a cheque, a card or a financing typed in payment is born in portfolio;
// other values are born withdrawn.
inline const Transition value_born{.name = "value born",
                                   .from = Transition::From::nothing,
                                   .to = {value_in_portfolio, value_withdrawn},
                                   .kinds = {Kind::value}};
// A stored value paid again keeps the state stored for it, whichever that is.
inline const Transition value_keeps_stored_state{.name = "value keeps stored state",
                                                 .from = Transition::From::any,
                                                 .to_chosen = {chosen::kept},
                                                 .kinds = {Kind::value}};
// The values of a voided voucher, and the one that a financing credit takes over, are withdrawn, whatever their state.
inline const Transition withdraw_value{
    .name = "withdraw value", .from = Transition::From::any, .to = {value_withdrawn}, .kinds = {Kind::value}};

// A line's mark of quality (CBTES_ITEMS.FLAG_QA), one letter, held here as its character: only an approved line
// counts as stock; a quote's line waits pending for its decision, or is rejected.
inline constexpr int mark_approved = 'A';
inline constexpr int mark_pending = 'P';
inline constexpr int mark_rejected = 'R';
// The mark as the column holds it, and the mark that the column holds (0 for a blank one).
std::string mark_letter(int mark);
int mark_of(std::string_view letter);
// A line is born approved, or pending when a quote's decision awaits it.
inline const Transition line_mark_born{.name = "line mark born",
                                       .from = Transition::From::nothing,
                                       .to = {mark_approved, mark_pending},
                                       .kinds = {Kind::line_mark}};
inline std::string born_with_mark(int mark) { return mark_letter(born_in(line_mark_born, mark)); }
// A line taken from another is born with that line's mark, blank or not.
inline const Transition line_mark_as_its_source{.name = "line mark as its source",
                                                .from = Transition::From::nothing,
                                                .to_chosen = {chosen::its_source},
                                                .kinds = {Kind::line_mark}};
inline std::string born_with_mark_of(std::string_view source_mark) {
  return mark_letter(born_in(line_mark_as_its_source, Target{mark_of(source_mark), chosen::its_source}));
}
// Every line of a voucher takes the mark that the clerk types to repair it, approved or rejected, whatever it was
// marked.
inline const Transition typed_line_marks{.name = "typed line marks",
                                         .from = Transition::From::any,
                                         .to = {mark_approved, mark_rejected},
                                         .kinds = {Kind::line_mark}};
// A quote approved whole has every line approved, whatever it was marked.
inline const Transition approve_line_marks{
    .name = "approve line marks", .from = Transition::From::any, .to = {mark_approved}, .kinds = {Kind::line_mark}};
// A line decided on its own is approved or left pending; one approved or rejected already keeps its mark.
inline const Transition decide_line_mark{.name = "decide line mark",
                                         .from = Transition::From::all_but_listed,
                                         .states = {mark_approved, mark_rejected},
                                         .to = {mark_approved, mark_pending},
                                         .kinds = {Kind::line_mark}};

// Where vouchers and their rows start.

// A voucher opened for typing: new until its save gives it a state.
template <class Row>
void open_for_typing(Row& row) {
  row.id_estado_cbte = Est_Cbte_Nuevo;
}
// The state of rows born pending, for a row written in place.
inline constexpr int pending_row = Est_Cbte_Pendiente;
// Lines, instalments and vouchers born pending: what a sale, an order or a plan owes or delivers still.
template <class Row>
void born_pending(Row& row) {
  row.id_estado_cbte = Est_Cbte_Pendiente;
}
inline constexpr int fulfilled_row = Est_Cbte_Cumplido;
// Rows born fulfilled: what an application, a value exchange or a delivered line settles at once.
template <class Row>
void born_fulfilled(Row& row) {
  row.id_estado_cbte = Est_Cbte_Cumplido;
}
// Rows born partly applied: what a receipt leaves on account.
inline constexpr int partly_applied_row = Est_Cbte_Parcial;

}  // namespace transitions

// The stage of an order's process (ID_ESTADO_PROCESO), which only these change, each through its transition.
namespace stages {
// An order is born at the stage that the company gives the first ("Est_Inic_Proceso"); a voucher taken from an order
// is born at the order's.
inline const Transition order_stage_born{.name = "order stage born",
                                         .from = Transition::From::nothing,
                                         .to_chosen = {"Est_Inic_Proceso"},
                                         .kinds = {Kind::process_stage}};
inline const Transition stage_as_its_order{.name = "stage as its order",
                                           .from = Transition::From::nothing,
                                           .to_chosen = {chosen::its_order},
                                           .kinds = {Kind::process_stage}};
// A note whose process has begun is delivered once it is saved, and so is the voucher that its order was made from,
// whatever its stage.
inline const Transition note_stage_delivered{.name = "note stage delivered",
                                             .from = Transition::From::all_but_listed,
                                             .states = {Est_Proceso_Ninguno},
                                             .to = {Est_Proceso_Remitido},
                                             .kinds = {Kind::process_stage}};
inline const Transition source_stage_delivered{.name = "source stage delivered",
                                               .from = Transition::From::any,
                                               .to = {Est_Proceso_Remitido},
                                               .kinds = {Kind::process_stage}};
inline void order_born(Cbtes& order, int first_stage) {
  order.id_estado_proceso = born_in(order_stage_born, Target{first_stage, "Est_Inic_Proceso"});
}
inline void as_its_order(Cbtes& cbt, const Cbtes& order) {
  cbt.id_estado_proceso = born_in(stage_as_its_order, Target{order.id_estado_proceso, chosen::its_order});
}
inline void note_delivered(Cbtes& note) {
  take_state(note_stage_delivered, note.id_estado_proceso, Est_Proceso_Remitido);
}
void store_delivered(db::Sql& sql, int id_trans);
}  // namespace stages

}  // namespace zelvor::suite
