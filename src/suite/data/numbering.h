#pragma once

#include <string>
#include <string_view>

#include "tables/cbtes_tipos.h"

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
// takes it first, it goes on to the next.
int new_transaction_id(Context& context, std::string_view description = {});

// Commits the save that took that id. A connection lost at that instant leaves open whether the voucher was stored, and
// a second try might store it twice; so this finds out, with the user's leave while the server is down, and returns
// as usual if it was.
void commit_new_voucher(Context& context, db::Transaction& transaction, int id_trans);

struct ProposedNumber {
  // "AUT", "SEM", "DEP" or "MAN"; blank for an unknown type.
  std::string kind;
  int number = 0;
};

// Advances nothing. Here and below, a "DEP" type that names another uses that one's counter.
ProposedNumber cbtes_tipos_traer_tipo_num(Context& context, std::string_view type);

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
