#pragma once

#include <functional>

#include "sales/voucher_rules/line_completion.h"
#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/data/transitions.h"

namespace zelvor::sales {

// Void and without a number, for a later process to issue.
void leave_unnumbered(Cbtes& cbt);

// What a kind of voucher does differently when it saves a change of one that is stored.
struct StoredChangeOptions {
  // The state of a voucher saved for the first time as what it is, for one that has stayed in the state it was
  // created in; nothing keeps that state.
  std::function<suite::Target()> first_state;
  // The voucher is left void and without a number, for a later process to issue.
  bool unnumbered = false;
  // The number is the type's next, whatever the header holds.
  bool number_from_counter = false;
  // The type asks for approval, and this save is not the approval itself: the change waits for it again where the
  // stored voucher still can.
  bool awaits_approval = false;
  CompletionOptions completion;
  // The products of the lines as the checks read them.
  const LineProducts* products = nullptr;
};

// The steps of saving a change, inside the save's transaction, between locking the type's counter and the rows
// written anew: the stored voucher read and locked, what stands of it kept (its state, number and authorisation, what
// was consumed of its lines and collected of its instalments), a cash sale fulfilled, a changed number checked, the
// lines completed, the header updated, the links of the lines made again and the old rows deleted.
void change_stored_voucher(suite::Context& context, Voucher& voucher, const StoredChangeOptions& options);

}  // namespace zelvor::sales
