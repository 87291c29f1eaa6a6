#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/sql.h"
#include "runtime/decimal.h"
#include "suite/data/constants.h"
#include "suite/data/context.h"
#include "suite/data/transitions.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"

// The changes of a voucher's state by name that the sales windows and saves take, each with the states that it may
// leave from written beside it, on the mechanism of suite/data/transitions.h; none of them assigns a state by hand.
namespace zelvor::sales {

using suite::check_may_leave;
using suite::Kind;
using suite::store_state;
using suite::take;
using suite::Target;
using suite::Transition;

// Stores the state that a transition gave the header, with the type that the change gave it too (an order pending
// again under "REEMP_CBTE_PEDI"), or with its moment of delivery (a note fulfilled).
void store_state_and_type(db::Sql& sql, const Cbtes& cbt);
void store_state_and_delivery(db::Sql& sql, const Cbtes& cbt);
// Takes the transition on the locked header and stores it; answers whether it was taken.
bool take_and_store(db::Sql& sql, const Transition& transition, Cbtes& cbt, const Target& to);

namespace transitions {

using suite::Est_Cbte_Anulado;
using suite::Est_Cbte_Cumplido;
using suite::Est_Cbte_Parcial;
using suite::Est_Cbte_Pend_Aprob;
using suite::transitions::balance_follows;
using suite::transitions::born_fulfilled;
using suite::transitions::born_pending;
using suite::transitions::fulfilled_row;
using suite::transitions::open_for_typing;
using suite::transitions::pending_row;

namespace chosen = suite::chosen;

// A quote waiting for approval, or partly approved line by line, becomes pending; a list left open may show one that
// was decided since.
inline const Transition approve_quote{.name = "approve quote",
                                      .from = Transition::From::listed,
                                      .states = {Est_Cbte_Pend_Aprob, Est_Cbte_Parcial},
                                      .to = {suite::Est_Cbte_Pendiente},
                                      .refusal = "El presupuesto ya no está pendiente de aprobación.",
                                      .refusal_title = "Atención",
                                      .kinds = {Kind::quote}};
// The company's state of rejection ("Id_Estado_Cbte_Recha"), from whatever state the quote stands in.
inline const Transition reject_quote{.name = "reject quote",
                                     .from = Transition::From::any,
                                     .to_chosen = {"Id_Estado_Cbte_Recha"},
                                     .kinds = {Kind::quote}};
// The decision on some lines leaves the quote pending or partly approved. Not for a voided quote.
inline const Transition decide_quote_lines{
    .name = "decide quote lines", .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Parcial}, .kinds = {Kind::quote}};

// The company's state of suspension ("Id_Est_Cbte_Suspen"). Not for a voided order.
inline const Transition suspend_order{
    .name = "suspend order", .to_chosen = {"Id_Est_Cbte_Suspen"}, .kinds = {Kind::order}};
inline const Transition complete_order{.name = "complete order", .to = {Est_Cbte_Cumplido}, .kinds = {Kind::order}};
// A voided order gave back what it had taken from its origins, so it may not be pending again. A suspended one that
// was served in part resumes partly fulfilled.
inline const Transition order_back_to_pending{.name = "order back to pending",
                                              .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Parcial},
                                              .refusal = "El pedido está anulado: no puede volver a estar pendiente.",
                                              .refusal_title = "Atención",
                                              .kinds = {Kind::order}};
// Where approval runs in a chain, only a fulfilled order is pending again.
inline const Transition chained_order_back_to_pending{.name = "chained order back to pending",
                                                      .from = Transition::From::listed,
                                                      .states = {Est_Cbte_Cumplido},
                                                      .to = {suite::Est_Cbte_Pendiente},
                                                      .kinds = {Kind::order}};

// An order's approval in one step, or along the chain of "Cliente_Omrel" (both ways), and the laboratory's, which
// takes only the chain's first two steps. A voided order is refused: it gave back what it had taken from its origins.
inline const Transition approve_order{
    .name = "approve order",
    .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Parcial, suite::Est_Cbte_Aprob_Paso1, suite::Est_Cbte_Aprob_Paso2},
    .refusal = order_back_to_pending.refusal,
    .refusal_title = order_back_to_pending.refusal_title,
    .kinds = {Kind::order}};
inline const Transition unapprove_order{
    .name = "unapprove order",
    .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Pend_Aprob, suite::Est_Cbte_Aprob_Paso1, suite::Est_Cbte_Aprob_Paso2},
    .refusal = order_back_to_pending.refusal,
    .refusal_title = order_back_to_pending.refusal_title,
    .kinds = {Kind::order}};
inline const Transition laboratory_approval{.name = "laboratory approval",
                                            .from = Transition::From::listed,
                                            .states = {Est_Cbte_Pend_Aprob, suite::Est_Cbte_Aprob_Paso1},
                                            .to = {suite::Est_Cbte_Aprob_Paso1, suite::Est_Cbte_Aprob_Paso2},
                                            .kinds = {Kind::order}};

// A delivery note fulfilled, pending again, or waiting for its documentation. A voided note is left alone.
inline const Transition complete_note{.name = "complete note", .to = {Est_Cbte_Cumplido}, .kinds = {Kind::note}};
inline const Transition note_back_to_pending{
    .name = "note back to pending", .to = {suite::Est_Cbte_Pendiente}, .kinds = {Kind::note}};
inline const Transition note_awaits_documentation{
    .name = "note awaits documentation", .to = {Est_Cbte_Pend_Aprob}, .kinds = {Kind::note}};

// A transfer's state by what is left open of its lines, and a transfer dispatched again, both from whatever state.
inline const Transition transfer_by_open_quantities{.name = "transfer by open quantities",
                                                    .from = Transition::From::any,
                                                    .to = {Est_Cbte_Cumplido, Est_Cbte_Parcial},
                                                    .kinds = {Kind::transfer}};
inline const Transition transfer_back_to_dispatched{.name = "transfer back to dispatched",
                                                    .from = Transition::From::any,
                                                    .to = {suite::Est_Cbte_Despachado},
                                                    .kinds = {Kind::transfer}};

// An invoice waiting for approval in the company's state of that ("Est_Pend_Aprob_Fac") is approved: pending, or an
// electronic one in its type's state, which is its authorisation.
inline const Transition invoice_approval_of_state{.name = "invoice approval",
                                                  .from = Transition::From::listed,
                                                  .to = {suite::Est_Cbte_Pendiente},
                                                  .to_chosen = {chosen::type_initial},
                                                  .refusal = "El comprobante ya no está pendiente de aprobación.",
                                                  .refusal_title = "Atención",
                                                  .kinds = {Kind::invoice},
                                                  .from_chosen = "Est_Pend_Aprob_Fac"};
inline Transition invoice_approval(int waiting_state) {
  Transition approval = invoice_approval_of_state;
  approval.states = {waiting_state};
  return approval;
}
// A voided voucher is pending again, or fulfilled if it is a cash sale, or waits for its authorisation.
inline const Transition unvoid{.name = "unvoid",
                               .from = Transition::From::listed,
                               .states = {Est_Cbte_Anulado},
                               .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Cumplido, suite::Est_Cbte_Pend_Autoriz},
                               .kinds = {Kind::invoice}};
// A voucher takes the state of its balance; not a voided one.
inline const Transition state_by_balance{.name = "state by balance",
                                         .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Parcial, Est_Cbte_Cumplido}};

// A voucher that is stored void, or one whose authorisation was denied or cancelled, is void, whatever it stood in.
inline const Transition void_voucher{.name = "void voucher",
                                     .from = Transition::From::any,
                                     .to = {Est_Cbte_Anulado},
                                     .kinds = {Kind::voucher, Kind::instalment}};
// A cash sale that the type's procedure, the printing or the tax agency's client left pending is fulfilled.
inline const Transition fulfil_cash_sale{.name = "fulfil cash sale",
                                         .from = Transition::From::listed,
                                         .states = {suite::Est_Cbte_Pendiente},
                                         .to = {Est_Cbte_Cumplido},
                                         .kinds = {Kind::invoice}};
// Only a pending voucher is voided by reversal.
inline const Transition void_by_reversal{.name = "void by reversal",
                                         .from = Transition::From::listed,
                                         .states = {suite::Est_Cbte_Pendiente},
                                         .to = {Est_Cbte_Anulado},
                                         .refusal = "Para Anular por Reversión el Cbte debe estar en estado pendiente.",
                                         .refusal_title = "Proceso inválido",
                                         .kinds = {Kind::invoice}};
// The credit note of a reversal, authorised but left pending, is fulfilled: it is applied in full to what it reverses.
inline const Transition fulfil_reversal{.name = "fulfil reversal",
                                        .from = Transition::From::listed,
                                        .states = {suite::Est_Cbte_Pendiente},
                                        .to = {Est_Cbte_Cumplido},
                                        .kinds = {Kind::invoice}};
// A voucher waiting for the approval of invoices ("Est_Pend_Aprob_Fac") when it is stored; not a voided one.
inline const Transition await_invoice_approval{
    .name = "await invoice approval", .to_chosen = {"Est_Pend_Aprob_Fac"}, .kinds = {Kind::invoice}};
// A billing order given as completed from its list. Not a voided one.
inline const Transition complete_billing_order{
    .name = "complete billing order", .to = {Est_Cbte_Cumplido}, .kinds = {Kind::billing_order}};
// A note fulfilled, or waiting for its documentation, is dispatched (the company's "Id_Est_Rem_Despach"), and one
// dispatched is fulfilled again.
inline const Transition dispatch_note{
    .name = "dispatch note",
    .from = Transition::From::listed,
    .states = {suite::Est_Cbte_Cumplido, suite::Est_Cbte_Pend_Aprob},
    .to_chosen = {"Id_Est_Rem_Despach"},
    .refusal = "Solo se pueden confirmar Remitos en estado Completo/Pendientes de Documentacion.",
    .refusal_title = "Error",
    .kinds = {Kind::note}};
inline const Transition dispatched_note_back_of_state{
    .name = "dispatched note back",
    .from = Transition::From::listed,
    .to = {Est_Cbte_Cumplido},
    .refusal = "Solo se pueden volver a Completo remitos en estado Despachado.",
    .refusal_title = "Error",
    .kinds = {Kind::note},
    .from_chosen = "Id_Est_Rem_Despach"};
inline Transition dispatched_note_back(int dispatched_state) {
  Transition back = dispatched_note_back_of_state;
  back.states = {dispatched_state};
  return back;
}
// A note all of whose lines were traced takes the company's state for that ("Trazado_Rem_Est") before its save,
// whatever it stood in.
inline const Transition note_traced{
    .name = "note traced", .from = Transition::From::any, .to_chosen = {"Trazado_Rem_Est"}, .kinds = {Kind::note}};
// The order of a delivery note, by what is left open of its lines: fulfilled when nothing, partly when something was
// delivered. A voided order gave back what it had taken and stays void, a suspended one stays suspended until the
// clerk resumes it, whatever a note drew on its lines meanwhile.
inline const Transition order_by_delivered_quantities{.name = "order by delivered quantities",
                                                      .from = Transition::From::all_but_listed,
                                                      .states = {Est_Cbte_Anulado, suite::Est_Cbte_Suspendido},
                                                      .to = {Est_Cbte_Cumplido, Est_Cbte_Parcial},
                                                      .kinds = {Kind::order}};
// A customer's open orders are suspended when a new one is saved with "Suspende pedidos anteriores".
inline const Transition suspend_earlier_order{
    .name = "suspend earlier order",
    .from = Transition::From::listed,
    .states = {suite::Est_Cbte_Nuevo, suite::Est_Cbte_Pendiente, suite::Est_Cbte_Parcial},
    .to = {suite::Est_Cbte_Suspendido},
    .kinds = {Kind::order}};
// An order approved in one step under "ANULAR_CBTE_PEDI" is voided, as every voucher is.
inline const Transition void_approved_order{
    .name = "void approved order", .to = {Est_Cbte_Anulado}, .kinds = {Kind::order}};

// Where vouchers are born, each in the state that its save gives it: the type's, the kind's own, the company's for
// approval, void until its printing numbers it, fulfilled when paid in cash.
inline const Transition invoice_born{
    .name = "invoice born",
    .from = Transition::From::nothing,
    .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Cumplido, Est_Cbte_Anulado, suite::Est_Cbte_Pend_Autoriz},
    .to_chosen = {chosen::type_initial, "Est_Pend_Aprob_Fac"},
    .kinds = {Kind::invoice}};
// An order pending, its type's, or waiting for approval when the company asks for it or the customer owes.
inline const Transition order_born{.name = "order born",
                                   .from = Transition::From::nothing,
                                   .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Pend_Aprob},
                                   .to_chosen = {chosen::type_initial},
                                   .kinds = {Kind::order}};
inline const Transition quote_born{.name = "quote born",
                                   .from = Transition::From::nothing,
                                   .to = {Est_Cbte_Pend_Aprob},
                                   .to_chosen = {chosen::type_initial},
                                   .kinds = {Kind::quote}};
inline const Transition note_born{.name = "note born",
                                  .from = Transition::From::nothing,
                                  .to = {suite::Est_Cbte_Pendiente},
                                  .to_chosen = {chosen::type_initial},
                                  .kinds = {Kind::note}};
// The incoming voucher of a transfer: its type's state, or the company's "Est_Inic_Tran_Ing".
inline const Transition transfer_received{.name = "transfer received",
                                          .from = Transition::From::nothing,
                                          .to_chosen = {chosen::type_initial, "Est_Inic_Tran_Ing"},
                                          .kinds = {Kind::transfer}};
// A receipt that exchanges values, by what was paid against what was applied, and each line by what it collected.
inline const Transition exchange_receipt_born{.name = "exchange receipt born",
                                              .from = Transition::From::nothing,
                                              .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Cumplido, Est_Cbte_Parcial},
                                              .kinds = {Kind::receipt}};
inline const Transition exchange_line_born{.name = "exchange line born",
                                           .from = Transition::From::nothing,
                                           .to = {Est_Cbte_Cumplido, Est_Cbte_Parcial},
                                           .kinds = {Kind::line}};
// A line or an instalment born in its voucher's state: a quote's and a received transfer's lines, the instalment that
// an undone application writes again, the instalments of a voucher whose state was repaired (fulfilled once paid),
// whatever they stood in.
inline const Transition row_as_its_voucher{.name = "row as its voucher",
                                           .from = Transition::From::any,
                                           .to = {Est_Cbte_Cumplido, suite::Est_Cbte_Pendiente},
                                           .to_chosen = {chosen::its_voucher},
                                           .kinds = {Kind::line, Kind::instalment}};
// A stored voucher that is changed keeps the state stored for it, and so does each instalment that nothing was paid
// of; one paid in part follows its balance, whatever it stood in. A save that fails gives the form's copy back the
// state it stood in.
inline const Transition keeps_stored_state{.name = "keeps stored state",
                                           .from = Transition::From::any,
                                           .to_chosen = {chosen::kept},
                                           .kinds = {Kind::voucher, Kind::instalment}};
inline const Transition instalment_by_balance{.name = "instalment by balance",
                                              .from = Transition::From::any,
                                              .to = {suite::Est_Cbte_Pendiente, Est_Cbte_Parcial, Est_Cbte_Cumplido},
                                              .kinds = {Kind::instalment}};

// An invoice still new when it is saved (one loaded but never stored) takes the state that its save gives an invoice
// born; a copied order takes its type's; a stored voucher moved to a type that gives a state of its own takes that one,
// whatever it stood in.
inline const Transition first_save{.name = "first save",
                                   .from = Transition::From::listed,
                                   .states = {suite::Est_Cbte_Nuevo},
                                   .to = invoice_born.to,
                                   .to_chosen = invoice_born.to_chosen,
                                   .kinds = {Kind::invoice}};
inline const Transition copied_order{.name = "copied order",
                                     .from = Transition::From::listed,
                                     .states = {suite::Est_Cbte_Nuevo},
                                     .to_chosen = {chosen::type_initial},
                                     .kinds = {Kind::order}};
inline const Transition type_change_takes_type_state{
    .name = "type change takes type state", .from = Transition::From::any, .to_chosen = {chosen::type_initial}};
// A voucher linked to another is fulfilled, unless it is an invoice or receipt still open on the account. One voided
// since it was listed stays void.
inline const Transition linked_voucher{
    .name = "linked voucher", .to = {Est_Cbte_Cumplido}, .to_chosen = {chosen::kept}};
// A coupon given in payment is redeemed; one redeemed already is refused by the caller, with its code.
inline const Transition redeem_coupon{.name = "redeem coupon",
                                      .from = Transition::From::all_but_listed,
                                      .states = {suite::Est_Cbte_Canjeado},
                                      .to = {suite::Est_Cbte_Canjeado},
                                      .kinds = {Kind::coupon}};
// An origin line's open quantity, and its state: fulfilled when nothing is left, else as it stood, or as given; and
// the origin voucher by its lines. Whatever state they stand in: the save refuses an origin voided meanwhile.
inline const Transition origin_line_drawn{.name = "origin line drawn",
                                          .from = Transition::From::any,
                                          .to = {Est_Cbte_Cumplido, suite::Est_Cbte_Pendiente, Est_Cbte_Parcial},
                                          .to_chosen = {chosen::kept},
                                          .kinds = {Kind::line, Kind::voucher}};
// A voucher whose source lines were drawn takes the state that its lines give, or the suspension that the clerk
// chooses for an order left short; not a voided one.
inline const Transition source_by_lines{
    .name = "source by lines", .to = {Est_Cbte_Cumplido, Est_Cbte_Parcial}, .to_chosen = {"Id_Est_Cbte_Suspen"}};
// A transfer to dispatch, or dispatched in part, is dispatched; one that another workstation dispatched meanwhile is
// refused by the caller, with its number.
inline const Transition dispatch_transfer{.name = "dispatch transfer",
                                          .from = Transition::From::listed,
                                          .states = {suite::Est_Cbte_A_Despachar, suite::Est_Cbte_Parcial},
                                          .to = {suite::Est_Cbte_Despachado},
                                          .kinds = {Kind::transfer}};

// Every transition, the suite's and these, for the graph of states.
std::vector<const Transition*> all();
// A state that a routine of the database writes, as the list beside the routines gives it.
struct RoutineWrite {
  std::string routine, statement, row, leaves, leads_to, what;
};
// The list's lines, but its comments and blank ones; a line without its six fields throws.
std::vector<RoutineWrite> routine_writes(std::string_view list);
// The graph of each kind's states as a page of Markdown, and the states that the routines write.
std::string states_page(const std::vector<RoutineWrite>& routines);
}  // namespace transitions

// The state that a type gives the vouchers saved with it, or the kind's own when it gives none: pending for invoices
// and delivery notes, waiting for approval for quotes, the company's "Est_Inic_Tran_Ing" for transfers received.
Target type_state_or(const CbtesTipos& type, const Target& kinds_own);
// A state that a company parameter holds, by the parameter's name.
Target company_state(suite::Context& context, std::string_view parameter);
// A receipt's state by what was paid against what was applied: more paid leaves it partly applied, as much fulfils it,
// less leaves it pending; and an applied line by what was collected of its origin.
int receipt_state(const Decimal& paid, const Decimal& applied);
int applied_line_state(const Decimal& collected, const Decimal& owed);

// Updates over many rows, each with its transition's states as its filter.

// An origin line's open quantity and the state that follows it.
void store_line_balance(db::Sql& sql, int id_trans, int item, const Decimal& open, const Target& state);
// Every line of the voucher closed and fulfilled.
void close_lines(db::Sql& sql, int id_trans);
// The order by its lines' open quantities, after a delivery drew on them.
void settle_by_open_quantities(db::Sql& sql, int order);
// The customer's open orders, of an ordering type: how many there are, and all of them suspended.
int count_open_orders(db::Sql& sql, int id_cliente);
void suspend_open_orders(db::Sql& sql, int id_cliente);
// The vouchers `c` of `vouchers` (a join from which `c` is the voucher) that `selected` picks, pending again with their
// whole amount open, those whose state follows their balance.
void reopen_unapplied(db::Sql& sql, std::string_view vouchers, const db::Condition& selected);

}  // namespace zelvor::sales
