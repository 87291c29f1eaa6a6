#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_tipos.h"
#include "tables/empresas_suc.h"

namespace zelvor {
struct Cbtes;
}

namespace zelvor::db {
class Transaction;
}

// Transaction ids and the counters of the voucher types.
//
// Both stay claimed until the open transaction ends. Taking an id waits for no other save, and passes over the ids that
// other saves hold; taking a number waits for the saves that hold the same counter.
namespace zelvor::suite {

class Context;

// Inserts the TRANSACCIONES row of the highest id plus one, and answers that id. When another workstation holds it or
// takes it first, it goes on to the next. The row is dated now, unless it is given its moment.
int new_transaction_id(Context& context, std::string_view description = {},
                       const std::optional<Timestamp>& moment = std::nullopt);

class TakenTransactionId;
// As many ids as asked for, in one turn with the other workstations, each inserted as new_transaction_id inserts one
// and held by the open transaction, which must be there. They come in rising order, one after another unless other
// saves hold some of them. For a save that stores several vouchers, each handed its own.
std::vector<TakenTransactionId> new_transaction_ids(Context& context, int count, std::string_view description = {});

// An id that the open transaction has inserted for one voucher. Only the taking of ids makes one, so a save that is
// handed one stores its voucher under an id that nobody else is given.
class TakenTransactionId {
 public:
  int value() const { return id_; }

 private:
  explicit TakenTransactionId(int id) : id_(id) {}
  int id_;
  friend std::vector<TakenTransactionId> new_transaction_ids(Context&, int, std::string_view);
};

// The transaction id that a new voucher shows before its save takes one, which may by then be another's. Most forms
// show the next id; the counter shows the last one given.
enum class ProvisionalId { next, last_given };
int provisional_transaction_id(Context& context, ProvisionalId shown = ProvisionalId::next);

// Commits the save that took that id. A connection lost at that instant leaves open whether the voucher was stored, and
// a second try might store it twice; so this finds out, with the user's leave while the server is down, and returns
// as usual if it was.
void commit_new_voucher(Context& context, db::Transaction& transaction, int id_trans);

// After a commit whose connection was lost: whether what it saved is stored, as `stored` finds out. While the database
// cannot answer, the user is told that it is not known yet whether `what` ("el comprobante quedó guardado") and may ask
// again; nothing when the user gives up.
std::optional<bool> find_out_if_stored(Context& context, std::string_view what, const std::function<bool()>& stored);

struct ProposedNumber {
  // "AUT", "SEM", "DEP" or "MAN"; blank for an unknown type.
  std::string kind;
  int number = 0;

  Numbering numbering() const { return Numbering(kind); }
};

// Advances nothing. Here and below, a "DEP" type that names another uses that one's counter.
ProposedNumber cbtes_tipos_traer_tipo_num(Context& context, std::string_view type);

// How a form takes what a voucher type proposes. "AUT" and "SEM" always give the counter's number; the other kinds
// leave the number as it was, unless the form says otherwise.
struct TypeProposalOptions {
  // A type that names no branch leaves the voucher in the workstation's; otherwise the voucher takes the type's
  // branch, 0 included.
  bool workstation_branch_by_default = true;
  // Empty warehouses take those of the branch, which is then read.
  bool takes_branch_warehouses = false;
  // Before the branch's, empty warehouses take those the type names, when it names a physical one.
  bool takes_type_warehouses = false;
  // "DEP" proposes its counter's number as "SEM" does.
  bool shared_counter_proposes = false;
  // "MAN" clears the number.
  bool manual_clears = false;
  // "MAN" proposes no number: the answered proposal holds 0, so that a number typed equal to the counter's is kept.
  bool manual_proposes_none = false;

  static constexpr TypeProposalOptions of_invoice() { return {.takes_branch_warehouses = true}; }
  static constexpr TypeProposalOptions of_delivery_note() {
    return {.takes_branch_warehouses = true, .takes_type_warehouses = true, .shared_counter_proposes = true};
  }
  static constexpr TypeProposalOptions of_counter_sale() { return {.workstation_branch_by_default = false}; }
  static constexpr TypeProposalOptions of_quote() { return {.workstation_branch_by_default = false}; }
  static constexpr TypeProposalOptions of_receipt() {
    return {.shared_counter_proposes = true, .manual_clears = true, .manual_proposes_none = true};
  }
  static constexpr TypeProposalOptions of_exchange_receipt() {
    return {.workstation_branch_by_default = false, .manual_proposes_none = true};
  }
  static constexpr TypeProposalOptions of_value_exchange() { return {.workstation_branch_by_default = false}; }
};

// The number that a voucher holding `current` takes from a type of that kind whose counter proposes `proposed`.
int number_from_type(const ProposedNumber& proposed, int current, const TypeProposalOptions& options);
// The branch of a voucher of a type that names `type_branch` (0: none).
int branch_from_type(int type_branch, int workstation_branch, const TypeProposalOptions& options);

// Puts the voucher in its type's branch and, where the form says so, an empty warehouse in the branch's. Answers the
// branch's row where it was read for that, blank otherwise.
EmpresasSuc take_type_branch(Context& context, const CbtesTipos& type, Cbtes& cbt, const TypeProposalOptions& options);
// Puts the number that the type proposes in `number` (the voucher's own, or a field of the form that its save compares
// with the proposal), and answers the proposal.
ProposedNumber take_type_number(Context& context, const CbtesTipos& type, int& number,
                                const TypeProposalOptions& options);
// What a type proposes to a new voucher: both of the above.
inline ProposedNumber propose_from_type(Context& context, const CbtesTipos& type, Cbtes& cbt, int& number,
                                        const TypeProposalOptions& options) {
  take_type_branch(context, type, cbt, options);
  return take_type_number(context, type, number, options);
}

// These throw Error for an unknown type, and do not look at "MAN".

// A type's counter as the open transaction has locked it: other workstations keep from it until that ends.
struct LockedCounter {
  std::string type;
  // The row that holds the counter: the type's own, or the one that it shares.
  CbtesTipos owner;

  int next() const { return owner.proximo_nro; }
};

LockedCounter lock_type_counter(Context& context, std::string_view type);
// Answers the next number, and keeps other workstations from the counter until the open transaction ends.
inline int lock_counter(Context& context, std::string_view type) { return lock_type_counter(context, type).next(); }
// The voucher's type's counter and then the voucher itself, in the order of every save (counter, header, its rows,
// origin lines); the voucher as stored now, or nothing when it is gone.
std::optional<Cbtes> lock_counter_and_voucher(Context& context, const Cbtes& seen);
// Answers the next number and advances the counter, in one step.
int take_number(Context& context, std::string_view type);
inline void cbtes_tipos_numerar(Context& context, std::string_view type) { take_number(context, type); }
// Makes the next number at least `used` + 1.
void advance_counter_past(Context& context, std::string_view type, int used);
// The same in the transaction that holds the counter, which reads it no more.
void advance_counter_past(Context& context, LockedCounter& counter, int used);

// Whether another voucher of the same type, branch and group has that number. The answer holds while the counter is
// locked.
bool is_number_taken(Context& context, const Cbtes& cbt, int number);
// As take_number, passing over numbers that were typed ahead of the counter.
int take_free_number(Context& context, const Cbtes& cbt);

}  // namespace zelvor::suite
