#pragma once

#include <string_view>
#include <vector>

#include "db/sql.h"
#include "runtime/decimal.h"
#include "suite/data/constants.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"

// The changes of a voucher's state by name, each with the states that it may leave from written beside it. Windows and
// saves take a transition; none of them assigns a state by hand.
namespace zelvor::sales {

struct Transition {
  // `all_but_listed` leaves every state but those listed.
  enum class From { listed, all_but_listed, any_but_void, any };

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
// Gives the row (a header, a line, an instalment) the state `to` when the transition may leave the state it has, and
// answers whether it did. One that may not leave throws Error with the transition's refusal, if it has one.
template <class Row>
bool take(const Transition& transition, Row& row, int to) {
  if (!check_may_leave(transition, row.id_estado_cbte)) return false;
  row.id_estado_cbte = to;
  return true;
}
// Stores the state that a transition gave the header, which the open transaction has locked.
void store_state(db::Sql& sql, const Cbtes& cbt);
// The same, with the type that the change gave it too (an order pending again under "REEMP_CBTE_PEDI"), or with its
// moment of delivery (a note fulfilled).
void store_state_and_type(db::Sql& sql, const Cbtes& cbt);
void store_state_and_delivery(db::Sql& sql, const Cbtes& cbt);
// Takes the transition on the locked header and stores it; answers whether it was taken.
bool take_and_store(db::Sql& sql, const Transition& transition, Cbtes& cbt, int to);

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

// A voucher's header follows what a save gave it, whatever it stood in: the state of its balance on an account, the
// state that its type gives, the state of the voucher it was loaded from.
inline const Transition as_saved{.name = "as saved", .from = Transition::From::any};
// A voucher that is stored void, or one whose authorisation was denied or cancelled, is void.
inline const Transition void_voucher{.name = "void voucher", .from = Transition::From::any};
// A cash sale that the type's procedure, the printing or the tax agency's client left pending is fulfilled.
inline const Transition fulfil_cash_sale{
    .name = "fulfil cash sale", .from = Transition::From::listed, .states = {suite::Est_Cbte_Pendiente}};
// Only a pending voucher is voided by reversal.
inline const Transition void_by_reversal{.name = "void by reversal",
                                         .from = Transition::From::listed,
                                         .states = {suite::Est_Cbte_Pendiente},
                                         .refusal = "Para Anular por Reversión el Cbte debe estar en estado pendiente.",
                                         .refusal_title = "Proceso inválido"};
// The credit note of a reversal, authorised but left pending, is fulfilled: it is applied in full to what it reverses.
inline const Transition fulfil_reversal{
    .name = "fulfil reversal", .from = Transition::From::listed, .states = {suite::Est_Cbte_Pendiente}};
// A voucher waiting for the approval of invoices ("Est_Pend_Aprob_Fac") when it is stored; not a voided one.
inline const Transition await_invoice_approval{.name = "await invoice approval"};
// A billing order given as completed from its list. Not a voided one.
inline const Transition complete_billing_order{.name = "complete billing order"};
// A note fulfilled, or waiting for its documentation, is dispatched (the company's "Id_Est_Rem_Despach"), and one
// dispatched is fulfilled again.
inline const Transition dispatch_note{
    .name = "dispatch note",
    .from = Transition::From::listed,
    .states = {suite::Est_Cbte_Cumplido, suite::Est_Cbte_Pend_Aprob},
    .refusal = "Solo se pueden confirmar Remitos en estado Completo/Pendientes de Documentacion.",
    .refusal_title = "Error"};
inline Transition dispatched_note_back(int dispatched_state) {
  return {.name = "dispatched note back",
          .from = Transition::From::listed,
          .states = {dispatched_state},
          .refusal = "Solo se pueden volver a Completo remitos en estado Despachado.",
          .refusal_title = "Error"};
}
// A note all of whose lines were traced takes the company's state for that ("Trazado_Rem_Est") before its save.
inline const Transition note_traced{.name = "note traced", .from = Transition::From::any};
// The order of a delivery note, by what is left open of its lines: fulfilled when nothing, partly when something was
// delivered. Whatever state it stands in, as the delivery drew on its lines.
inline const Transition order_by_delivered_quantities{.name = "order by delivered quantities",
                                                      .from = Transition::From::any};
// A customer's open orders are suspended when a new one is saved with "Suspende pedidos anteriores".
inline const Transition suspend_earlier_order{
    .name = "suspend earlier order",
    .from = Transition::From::listed,
    .states = {suite::Est_Cbte_Nuevo, suite::Est_Cbte_Pendiente, suite::Est_Cbte_Parcial}};
// An order approved in one step under "ANULAR_CBTE_PEDI" is voided, as every voucher is.
inline const Transition void_approved_order{.name = "void approved order"};
// A voucher still new when it is saved (a copied order, an invoice loaded but never stored) takes the state that its
// type gives; a stored voucher moved to a type that gives a state of its own takes that one.
inline const Transition first_save{
    .name = "first save", .from = Transition::From::listed, .states = {suite::Est_Cbte_Nuevo}};
inline const Transition type_change_takes_type_state{.name = "type change takes type state",
                                                     .from = Transition::From::any};
// A voucher linked to another is fulfilled, unless it is an invoice or receipt still open on the account.
inline const Transition linked_voucher{.name = "linked voucher", .from = Transition::From::any};
// A coupon given in payment is redeemed; one redeemed already is refused by the caller, with its code.
inline const Transition redeem_coupon{
    .name = "redeem coupon", .from = Transition::From::all_but_listed, .states = {suite::Est_Cbte_Canjeado}};
// An origin line's open quantity, and its state: fulfilled when nothing is left, else as it stood, or as given.
inline const Transition origin_line_drawn{.name = "origin line drawn", .from = Transition::From::any};
// A voucher whose source lines were drawn takes the state that its lines give; not a voided one.
inline const Transition source_by_lines{.name = "source by lines"};
// A transfer to dispatch, or dispatched in part, is dispatched; one that another workstation dispatched meanwhile is
// refused by the caller, with its number.
inline const Transition dispatch_transfer{.name = "dispatch transfer",
                                          .from = Transition::From::listed,
                                          .states = {suite::Est_Cbte_A_Despachar, suite::Est_Cbte_Parcial}};
// A stored voucher that is changed, or whose applications on the account are undone, follows its balance; one waiting
// for its approval or authorisation, or void, stays as it is.
inline const Transition balance_follows{
    .name = "balance follows",
    .from = Transition::From::listed,
    .states = {suite::Est_Cbte_Pendiente, suite::Est_Cbte_Cumplido, suite::Est_Cbte_Parcial}};

// Where vouchers and their rows start.

// A voucher opened for typing: new until its save gives it a state.
template <class Row>
void open_for_typing(Row& row) {
  row.id_estado_cbte = suite::Est_Cbte_Nuevo;
}
// The state of rows born pending, for a row written in place.
inline constexpr int pending_row = suite::Est_Cbte_Pendiente;
// Lines, instalments and vouchers born pending: what a sale, an order or a plan owes or delivers still.
template <class Row>
void born_pending(Row& row) {
  row.id_estado_cbte = suite::Est_Cbte_Pendiente;
}
inline constexpr int fulfilled_row = suite::Est_Cbte_Cumplido;
// Rows born fulfilled: what an application, a value exchange or a delivered line settles at once.
template <class Row>
void born_fulfilled(Row& row) {
  row.id_estado_cbte = suite::Est_Cbte_Cumplido;
}
}  // namespace transitions

// The state that a type gives the vouchers saved with it, or the kind's own when it gives none: pending for invoices
// and delivery notes, waiting for approval for quotes, the company's "Est_Inic_Tran_Ing" for transfers received.
int type_state_or(const CbtesTipos& type, int kinds_own);
// A receipt's state by what was paid against what was applied: more paid leaves it partly applied, as much fulfils it,
// less leaves it pending; and an applied line by what was collected of its origin.
int receipt_state(const Decimal& paid, const Decimal& applied);
int applied_line_state(const Decimal& collected, const Decimal& owed);

// Updates over many rows, each with its transition's states as its filter.

// An origin line's open quantity and the state that follows it.
void store_line_balance(db::Sql& sql, int id_trans, int item, const Decimal& open, int state);
// Every line of the voucher closed and fulfilled.
void close_lines(db::Sql& sql, int id_trans);
// The order by its lines' open quantities, after a delivery drew on them.
void settle_by_open_quantities(db::Sql& sql, int order);
// The customer's open orders, of an ordering type: how many there are, and all of them suspended.
int count_open_orders(db::Sql& sql, int id_cliente);
void suspend_open_orders(db::Sql& sql, int id_cliente);
// The vouchers that `selection` gives (a select of ids whose one parameter is the customer), pending again with their
// whole amount open.
void reopen_unapplied(db::Sql& sql, std::string_view selection, int id_cliente);

}  // namespace zelvor::sales
