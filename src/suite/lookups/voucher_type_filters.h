#pragma once

#include "suite/data/context.h"
#include "tables/iva.h"

// Which voucher types the user is offered.
namespace zelvor::suite {

// Those that a customer of this VAT category can receive.
Condition types_for_category(const Iva& category);

// Those of the working branch where the company works by branches, and otherwise all. The user may be asked for the
// branch first.
Condition types_of_working_branch(Context& context);

}  // namespace zelvor::suite
