/*
 * Turns the codes in a type's row and a voucher's header into plain answers, and builds filters
 * that put the same questions to the database. TypeWords reads a type once, with Numbering and
 * account_side doing part of the work, while awaits_printing and is_void divide the voided state
 * between them. Some filters work on a table's own field and others on a column or alias given as
 * text; they must keep to the same values as the tests made in memory.
 */
#include "suite/data/voucher_words.h"

#include <string>

#include "runtime/concat.h"
#include "runtime/text.h"
#include "suite/data/context.h"

namespace zelvor::suite {

Numbering::Numbering(std::string_view tipo_num) {
  // Blanks around the code do not count. A code that matches none of the four leaves the kind
  // unknown, for which every question of Numbering answers false.
  const std::string kind = trim(tipo_num);
  if (kind == "AUT") kind_ = Kind::by_counter;
  if (kind == "SEM") kind_ = Kind::proposed;
  if (kind == "DEP") kind_ = Kind::shared;
  if (kind == "MAN") kind_ = Kind::by_hand;
}

AccountSide account_side(int compromete_factura, int compromete_recibos) {
  // Receipts count with the opposite sign to invoices: (0, -1) is a debit and (0, 1) a credit. The
  // debit test comes first, so it decides for a type that would meet both.
  if (compromete_factura == 1 || compromete_recibos == -1) return AccountSide::debit;
  if (compromete_factura == -1 || compromete_recibos == 1) return AccountSide::credit;
  return AccountSide::neither;
}

// A negative line limit is read as 0, no limit. The two electronic marks differ for values other
// than 0 and 1: a flag of 2 sets electronic_mark but not electronic_pdf_mark.
TypeWords::TypeWords(const CbtesTipos& type)
    : numbering(type.tipo_num.str()),
      electronic_mark(type.flag_electronico != 0),
      electronic_pdf_mark(type.flag_electronico == 1),
      born_awaiting_authorisation(type.id_estado_cbte == Est_Cbte_Pend_Autoriz),
      side(account_side(type.compromete_factura, type.compromete_recibos)),
      most_lines(type.cant_max_lineas > 0 ? type.cant_max_lineas : 0),
      prints_on_save(type.flag_imprime != 0),
      has_initial_state(type.id_estado_cbte != Est_Cbte_Nuevo),
      is_receipt(type.compromete_recibos == 1 || type.compromete_recibos == -1),
      is_crediting_receipt(type.compromete_recibos == 1),
      is_invoice(type.compromete_factura == 1 || type.compromete_factura == -1),
      is_credit_note(type.compromete_factura == -1),
      is_invoice_or_debit_note(type.compromete_factura == 1) {}

int imported_lines_cap(Context& context, const TypeWords& type) {
  // 0 comes back both when the parameter is not 1 and when the type itself has no limit.
  return context.param_int("Limitar_items_fac") == 1 ? type.most_lines : 0;
}

bool awaits_printing(const Cbtes& cbt) {
  // All three must hold: in the voided state, number 0 with flag_anulado 0 still waits, while
  // number 15, or flag_anulado 1, makes the voucher void for good.
  return in_void_state(cbt.id_estado_cbte) && cbt.comprobante_nro == 0 && cbt.flag_anulado == 0;
}

bool is_void(const Cbtes& cbt) { return in_void_state(cbt.id_estado_cbte) && !awaits_printing(cbt); }

bool prints_as_void(const Cbtes& cbt, const CbtesTipos& type) {
  return is_void(cbt) || (awaits_printing(cbt) && !words_of(type).is_invoice);
}

db::Condition in_open_state(const db::Field& state) { return state.in({open_states[0], open_states[1]}); }

db::Condition in_open_state(const db::Field& state, int also) { return in_open_state(state, std::vector{also}); }

db::Condition in_open_state(const db::Field& state, const std::vector<int>& also) {
  // The caller's states are added to the open ones, never put in their place; one that is there
  // already changes nothing in an "in" list.
  Values states(open_states.begin(), open_states.end());
  states.insert(states.end(), also.begin(), also.end());
  return state.in(states);
}

db::Condition in_open_or_awaiting_state(const db::Field& state) {
  return state.in(Values(open_or_awaiting_states.begin(), open_or_awaiting_states.end()));
}

// The column becomes part of the statement's text and just the state is bound, so the name must be
// one written in the program.
db::Condition not_in_void_state(std::string_view column) { return {concat(column, " <> ?"), {Est_Cbte_Anulado}}; }

db::Condition in_open_state(std::string_view column) {
  return {concat(column, " in (?, ?)"), {open_states[0], open_states[1]}};
}

db::Condition takes_the_account(std::string_view type_alias) {
  // The outer brackets keep the "or" together when the caller joins this to other conditions with
  // "and".
  return {concat("(", type_alias, ".compromete_factura in (?, ?) or ", type_alias, ".compromete_recibos in (?, ?))"),
          {1, -1, 1, -1}};
}

db::Condition of_invoice_side() { return col(&CbtesTipos::compromete_factura).in({1, -1}); }

db::Condition of_receipt_class() { return col(&CbtesTipos::compromete_recibos).in({1, -1}); }

db::Condition of_crediting_receipts() { return col(&CbtesTipos::compromete_recibos) == 1; }

db::Condition takes_the_invoice_side(std::string_view type_alias) {
  return {concat(type_alias, ".compromete_factura in (?, ?)"), {1, -1}};
}

db::Condition of_receipt_class(std::string_view type_alias) {
  return {concat(type_alias, ".compromete_recibos in (?, ?)"), {1, -1}};
}

db::Condition not_of_letter_l(std::string_view type_alias) { return {concat(type_alias, ".letra <> ?"), {"L"}}; }

bool is_letter_l(std::string_view letra) { return trim(letra) == "L"; }

db::Condition takes_the_debit_side(std::string_view type_alias) {
  // These pairs of values mirror the debit test of account_side, and the credit filter below
  // mirrors its credit test; a change to one belongs in the other too.
  return {concat("(", type_alias, ".compromete_factura = ? or ", type_alias, ".compromete_recibos = ?)"), {1, -1}};
}

db::Condition takes_the_credit_side(std::string_view type_alias) {
  return {concat("(", type_alias, ".compromete_factura = ? or ", type_alias, ".compromete_recibos = ?)"), {-1, 1}};
}

db::Condition paid_in_cash(std::string_view voucher_alias) {
  return {concat(voucher_alias, ".id_cond_pago = ?"), {Cond_Pago_Contado}};
}

db::Condition not_paid_in_cash(std::string_view voucher_alias) {
  // Without coalesce a null condition would compare as unknown and its row would drop out of the
  // list.
  return {concat("coalesce(", voucher_alias, ".id_cond_pago, 0) <> ?"), {Cond_Pago_Contado}};
}

int invoice_approval_state(Context& context) {
  // A parameter of 0 counts as none chosen, so state 0 cannot be picked as the approval state.
  const int chosen = context.param_int("Est_Pend_Aprob_Fac");
  return chosen != 0 ? chosen : Est_Cbte_Pend_Aprob;
}

bool lines_may_exceed_their_source(Context& context) { return context.param_on("Super_Cant_Pedi"); }

bool is_final_consumer(Context& context, std::string_view id_iva) {
  return equal_ignoring_case(trim(id_iva), trim(context.param_text("Iva_CF")));
}

}  // namespace zelvor::suite
