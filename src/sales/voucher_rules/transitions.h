#pragma once

#include <string_view>
#include <vector>

#include "db/sql.h"
#include "suite/data/constants.h"
#include "tables/cbtes.h"

// The changes of a voucher's state by name, each with the states that it may leave from written beside it. Windows and
// saves take a transition; none of them assigns a state by hand.
namespace zelvor::sales {

struct Transition {
  enum class From { listed, any_but_void, any };

  std::string_view name;
  From from = From::any_but_void;
  // With From::listed, the states that it may leave from.
  std::vector<int> states = {};
  // What the user is told when the voucher stands in another state. Empty: the transition is simply not taken.
  std::string_view refusal = {};
  std::string_view refusal_title = {};

  bool may_leave(int state) const;
};

// Throws Error with the transition's refusal when it may not leave that state and has one; answers whether it may.
bool check_may_leave(const Transition& transition, int state);
// Gives the voucher the state `to` when the transition may leave the state it has, and answers whether it did. One that
// may not leave throws Error with the transition's refusal, if it has one.
bool take(const Transition& transition, Cbtes& cbt, int to);
// Stores the state that a transition gave the header, which the open transaction has locked.
void store_state(db::Sql& sql, const Cbtes& cbt);

namespace transitions {

using suite::Est_Cbte_Anulado;
using suite::Est_Cbte_Cumplido;
using suite::Est_Cbte_Parcial;
using suite::Est_Cbte_Pend_Aprob;

// A quote waiting for approval, or partly approved line by line, becomes pending; a list left open may show one that
// was decided since.
inline const Transition approve_quote{.name = "approve quote",
                                      .from = Transition::From::listed,
                                      .states = {Est_Cbte_Pend_Aprob, Est_Cbte_Parcial},
                                      .refusal = "El presupuesto ya no está pendiente de aprobación.",
                                      .refusal_title = "Atención"};
// The company's state of rejection ("Id_Estado_Cbte_Recha"), from whatever state.
inline const Transition reject_quote{.name = "reject quote", .from = Transition::From::any};
// The decision on some lines leaves the quote pending or partly approved. Not for a voided quote.
inline const Transition decide_quote_lines{.name = "decide quote lines"};

// The company's state of suspension ("Id_Est_Cbte_Suspen"). Not for a voided order.
inline const Transition suspend_order{.name = "suspend order"};
inline const Transition complete_order{.name = "complete order"};
// A voided order gave back what it had taken from its origins, so it may not be pending again.
inline const Transition order_back_to_pending{.name = "order back to pending",
                                              .refusal = "El pedido está anulado: no puede volver a estar pendiente.",
                                              .refusal_title = "Atención"};
// Where approval runs in a chain, only a fulfilled order is pending again.
inline const Transition chained_order_back_to_pending{
    .name = "chained order back to pending", .from = Transition::From::listed, .states = {Est_Cbte_Cumplido}};

// An order's approval in one step, or along the chain of "Cliente_Omrel" (both ways), and the laboratory's, which
// takes only the chain's first two steps. A voided order is refused: it gave back what it had taken from its origins.
inline const Transition approve_order{.name = "approve order",
                                      .refusal = order_back_to_pending.refusal,
                                      .refusal_title = order_back_to_pending.refusal_title};
inline const Transition unapprove_order{.name = "unapprove order",
                                        .refusal = order_back_to_pending.refusal,
                                        .refusal_title = order_back_to_pending.refusal_title};
inline const Transition laboratory_approval{.name = "laboratory approval",
                                            .from = Transition::From::listed,
                                            .states = {Est_Cbte_Pend_Aprob, suite::Est_Cbte_Aprob_Paso1}};

// A delivery note fulfilled, pending again, or waiting for its documentation. A voided note is left alone.
inline const Transition complete_note{.name = "complete note"};
inline const Transition note_back_to_pending{.name = "note back to pending"};
inline const Transition note_awaits_documentation{.name = "note awaits documentation"};

// A transfer's state by what is left open of its lines, and a transfer dispatched again, both from whatever state.
inline const Transition transfer_by_open_quantities{.name = "transfer by open quantities",
                                                    .from = Transition::From::any};
inline const Transition transfer_back_to_dispatched{.name = "transfer back to dispatched",
                                                    .from = Transition::From::any};

// An invoice waiting for approval in the company's state of that ("Est_Pend_Aprob_Fac") is approved or rejected.
inline Transition invoice_approval(int waiting_state) {
  return {.name = "invoice approval",
          .from = Transition::From::listed,
          .states = {waiting_state},
          .refusal = "El comprobante ya no está pendiente de aprobación.",
          .refusal_title = "Atención"};
}
// A voided voucher is pending again, or fulfilled if it is a cash sale.
inline const Transition unvoid{.name = "unvoid", .from = Transition::From::listed, .states = {Est_Cbte_Anulado}};
// A voucher takes the state of its balance; not a voided one.
inline const Transition state_by_balance{.name = "state by balance"};

}  // namespace transitions
}  // namespace zelvor::sales
