#pragma once

#include <string>
#include <vector>

#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/data/extra_fields.h"

namespace zelvor::sales {

struct OrderSaveOptions {
  // The customer's earlier open orders are suspended.
  bool suspends_earlier = false;
  // A copy of an order is numbered as it is saved, as a new one is.
  bool numbers_copy = false;
  // The copy replaces the order it was made from, which it voids.
  bool replaces = false;
  // The voucher's extra fields, stored with it.
  const suite::ExtraFields* extra_fields = nullptr;
  // A new order is refused when another voucher has taken meanwhile part of what an origin line had open when its
  // lines were taken from it (LineOrigin::open_when_taken), as any voucher that consumes its origins: so no quote
  // line is served twice. What the clerk ordered beyond what was open then is taken as it stands.
  bool refuses_taken_meanwhile = false;
};

// Stores an order that has passed its form's checks: a new one when it has no id yet.
//
// It is all or nothing. A failure throws Error with the text to show, and leaves `order` as it was, to be saved
// again. After the commit `order` is what was stored: a new one has its state and number, taken under the type's
// counter; a change keeps what was delivered or invoiced of each line. Answers what the clerk is to be told.
std::vector<std::string> save_order(suite::Context& context, Voucher& order, const OrderSaveOptions& options = {});

// The state of a new order: pending approval where the company asks for it or the customer owes from too long ago,
// else the type's first state. The debt is told of in `notices`.
Target state_of_new_order(suite::Context& context, const Voucher& order, std::vector<std::string>& notices);

// What follows a stored order when its form closes: the procedure that its type names for an insert or a change,
// its printing when asked for, and its labels where the company prints them. Each tells of its own failure.
void finish_saved_order(suite::Context& context, const Voucher& order, bool was_new, bool prints);

}  // namespace zelvor::sales
