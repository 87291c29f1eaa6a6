#pragma once

#include "suite/data/voucher_words.h"

namespace zelvor::suite {

class Context;

// Voids a voucher with its instalments, cash movement and payment values, and undoes what was applied to it or from
// it. All or nothing, also inside the caller's transaction; it shows nothing. Throws Error for an unknown id.
//
// Answers false, and changes nothing, when the voucher was void already. It never gives quantities back to origin
// lines: a caller that does so does it in the same transaction, and only when the answer is true.
bool anular_cbte(Context& context, int id_trans);

}  // namespace zelvor::suite
