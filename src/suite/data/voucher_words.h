#pragma once

#include <string_view>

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

  bool is_debit() const { return side == AccountSide::debit; }
  bool is_credit() const { return side == AccountSide::credit; }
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

// Paid in cash on issue: its payment condition is the cash one.
inline bool is_cash(const Cbtes& cbt) { return cbt.id_cond_pago == Cond_Pago_Contado; }

}  // namespace zelvor::suite
