#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "db/condition.h"
#include "suite/data/constants.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"

// The small words that every rule of a voucher is built of, each written once: how a type numbers its vouchers,
// whether it is electronic, which side of the customer's account it takes and how many lines it holds, read from the
// type's row; and whether a voucher is void or paid in cash, read from its header. A form, a save or a print asks
// these; none compares a numbering kind, a flag or a state itself.
namespace zelvor::suite {

class Context;

// How a type numbers its vouchers (its TIPO_NUM).
class Numbering {
 public:
  explicit Numbering(std::string_view tipo_num);

  // "AUT": the counter gives the number, which the clerk does not type.
  bool is_by_counter() const { return kind_ == Kind::by_counter; }
  // "MAN": the clerk types the number; the counter neither proposes it nor follows it.
  bool is_by_hand() const { return kind_ == Kind::by_hand; }
  // "DEP": the counter of the type that it names, or its own.
  bool is_shared() const { return kind_ == Kind::shared; }
  // The clerk types the number: by hand, or over what the counter proposes ("SEM").
  bool number_is_typed() const { return kind_ == Kind::by_hand || kind_ == Kind::proposed; }
  // The counter's number is proposed to a new voucher: always by "AUT" and "SEM", by "DEP" where the form says so.
  bool proposes_number(bool shared_counter_proposes) const {
    return kind_ == Kind::by_counter || kind_ == Kind::proposed || (kind_ == Kind::shared && shared_counter_proposes);
  }

 private:
  // `unknown`: blank, or a kind that no type should have.
  enum class Kind { unknown, by_counter, proposed, shared, by_hand };
  Kind kind_ = Kind::unknown;
};

// The side of the customer's account that a type takes: invoices, debit notes and receipts that charge are debits;
// credit notes and receipts are credits; a type of neither kind takes neither side.
enum class AccountSide { neither, debit, credit };
AccountSide account_side(int compromete_factura, int compromete_recibos);

// What a voucher type says of its vouchers, read once from its row.
struct TypeWords {
  explicit TypeWords(const CbtesTipos& type);

  Numbering numbering;
  // Its electronic mark is set (not 0): approval gives the type's initial state.
  bool electronic_mark = false;
  // Its electronic mark is 1: its PDF goes the electronic way.
  bool electronic_pdf_mark = false;
  // Its vouchers are born awaiting electronic authorisation (initial state 16).
  bool born_awaiting_authorisation = false;
  AccountSide side = AccountSide::neither;
  // The most lines that a voucher of the type holds; 0: no limit.
  int most_lines = 0;
  // Its print flag is set: a new voucher is printed right after its save, and its cash movement held until then.
  bool prints_on_save = false;
  // It gives its vouchers an initial state of its own (not 0).
  bool has_initial_state = false;
  // Of the receipt class: it takes the account as a receipt, either way (COMPROMETE_RECIBOS 1 or -1).
  bool is_receipt = false;
  // Of that class, one that credits the account (COMPROMETE_RECIBOS 1): a payment.
  bool is_crediting_receipt = false;
  // It takes the invoice side of the account: invoices, debit and credit notes (COMPROMETE_FACTURA 1 or -1).
  bool is_invoice = false;
  // Of that side, a credit note (COMPROMETE_FACTURA -1), or an invoice or a debit note (1).
  bool is_credit_note = false;
  bool is_invoice_or_debit_note = false;

  bool is_debit() const { return side == AccountSide::debit; }
  bool is_credit() const { return side == AccountSide::credit; }
  // The sign of its amounts on the customer's account: 1 on the debit side, -1 on the credit side, 0 on neither.
  int account_sign() const { return is_debit() ? 1 : is_credit() ? -1 : 0; }
  // A sale (invoice, counter) whose type prints on save and has no state of its own is born void, unnumbered, and
  // takes its number and its state from its printing.
  bool sale_numbered_by_printing() const { return prints_on_save && !has_initial_state; }
  // A delivery note whose type prints on save is numbered by its printing, unless its number is typed by hand.
  bool note_numbered_by_printing() const { return prints_on_save && !numbering.is_by_hand(); }
};

inline TypeWords words_of(const CbtesTipos& type) { return TypeWords(type); }

// The most lines that lines brought in from other vouchers may fill, where the company limits them to the type's
// ("Limitar_items_fac" 1); 0: no limit.
int imported_lines_cap(Context& context, const TypeWords& type);

// The voided state alone, of a header, a line or an instalment. A header in it may still await its printing.
constexpr bool in_void_state(int state) { return state == Est_Cbte_Anulado; }
// The filter of rows not in the voided state.
inline db::Condition not_in_void_state(const db::Field& state) { return state != Est_Cbte_Anulado; }
// An invoice that its printing has yet to number waits in the voided state, but is live: it holds what it took from
// its origins, and can be printed or voided. One that was voided while unnumbered stays void.
bool awaits_printing(const Cbtes& cbt);
// Void for good: voided, and not merely awaiting its printing.
bool is_void(const Cbtes& cbt);

// A header is printed as "ANULADO" when it is void for good, or in the voided state on a type of no invoice side,
// which no printing numbers.
bool prints_as_void(const Cbtes& cbt, const CbtesTipos& type);

// Paid in cash on issue: its payment condition is the cash one.
inline bool is_cash(const Cbtes& cbt) { return cbt.id_cond_pago == Cond_Pago_Contado; }
inline bool is_cash_condition(int id_cond_pago) { return id_cond_pago == Cond_Pago_Contado; }

// Sets of a header's states.
// A voucher that may still be changed: new, pending or awaiting approval.
inline constexpr std::array changeable_states{Est_Cbte_Nuevo, Est_Cbte_Pendiente, Est_Cbte_Pend_Aprob};
// Open: something of it is still to be done (delivered, invoiced, paid).
inline constexpr std::array open_states{Est_Cbte_Pendiente, Est_Cbte_Parcial};
constexpr bool may_be_changed(int state) {
  return state == Est_Cbte_Nuevo || state == Est_Cbte_Pendiente || state == Est_Cbte_Pend_Aprob;
}
constexpr bool is_open(int state) { return state == Est_Cbte_Pendiente || state == Est_Cbte_Parcial; }
// Open, or awaiting approval still: a quote not yet decided is pending too.
inline constexpr std::array open_or_awaiting_states{Est_Cbte_Pendiente, Est_Cbte_Parcial, Est_Cbte_Pend_Aprob};
// A state of an installation's own (6) that the lists of vouchers to take from count as open too.
inline constexpr int installation_open_state = 6;
// The filter of rows in an open state, with `also` where a caller counts more states as open.
db::Condition in_open_state(const db::Field& state);
db::Condition in_open_state(const db::Field& state, int also);
db::Condition in_open_state(const db::Field& state, const std::vector<int>& also);
db::Condition in_open_or_awaiting_state(const db::Field& state);

// The same words for statements that join their own aliases, each value bound.
// `column` is not in the voided state.
db::Condition not_in_void_state(std::string_view column);
// `column` is in an open state.
db::Condition in_open_state(std::string_view column);
// The type of that alias takes the customer's account (COMPROMETE_FACTURA or COMPROMETE_RECIBOS 1 or -1).
db::Condition takes_the_account(std::string_view type_alias);
// The types that take the invoice side, and those of the receipt class, as filters of CBTES_TIPOS.
db::Condition of_invoice_side();
db::Condition of_receipt_class();
// Of the receipt class, those that credit the account (COMPROMETE_RECIBOS 1): the payments themselves.
db::Condition of_crediting_receipts();
// The type of that alias takes the invoice side of the account (COMPROMETE_FACTURA 1 or -1), or is of the receipt
// class (COMPROMETE_RECIBOS 1 or -1).
db::Condition takes_the_invoice_side(std::string_view type_alias);
db::Condition of_receipt_class(std::string_view type_alias);
// The type of that alias is not of letter "L", whose vouchers stay out of the account's lists.
db::Condition not_of_letter_l(std::string_view type_alias);
// A type's letter is "L".
bool is_letter_l(std::string_view letra);
// The type of that alias takes the debit side of the account (invoices, debit notes, receipts that charge), or the
// credit side (credit notes, receipts).
db::Condition takes_the_debit_side(std::string_view type_alias);
db::Condition takes_the_credit_side(std::string_view type_alias);
// The voucher of that alias is paid in cash; or not, one with no condition counted as on credit.
db::Condition paid_in_cash(std::string_view voucher_alias);
db::Condition not_paid_in_cash(std::string_view voucher_alias);

// The state in which an invoice awaits its approval: the company's ("Est_Pend_Aprob_Fac"), or 5 where it names none.
int invoice_approval_state(Context& context);

// Lines taken from other vouchers may exceed what their sources have open ("Super_Cant_Pedi" on).
bool lines_may_exceed_their_source(Context& context);

// The customer's VAT category is the final consumer's (parameter "Iva_CF"), blanks and case aside.
bool is_final_consumer(Context& context, std::string_view id_iva);

}  // namespace zelvor::suite
