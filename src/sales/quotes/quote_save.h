#pragma once

#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// Stores a quote: a new one when it has no id yet. All or nothing: a failure throws Error with the text to show and
// leaves `quote` as it was, to be saved again; after the commit `quote` is what was stored.
//
// A new quote takes its transaction, the type's first state (pending approval when the type has none) and, when its
// type numbers it, the counter's number, all inside the one transaction; the counter always advances. A changed
// quote keeps what orders and invoices have taken of each line: only the rest is open, and a line that another
// voucher drew on keeps its number. Each line takes the quote's state.
void save_quote(suite::Context& context, Voucher& quote);

// What follows a stored quote once its form closes: the procedure that its type names for an insert or a change.
void run_type_procedure(suite::Context& context, const Voucher& quote, bool was_new);

}  // namespace zelvor::sales
