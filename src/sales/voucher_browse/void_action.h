#pragma once

#include <string_view>

#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/context.h"

// What a window says to the user around void_voucher().
namespace zelvor::sales {

// Asks for the supervisor's key where that is needed, and then whether the user is sure. `id_trans` is 0 when no
// voucher is selected.
bool confirm_void(suite::Context& context, int id_trans);

// False when it failed, which it tells the user under that title.
bool void_or_tell(suite::Context& context, int id_trans, std::string_view title = "Informe de Proceso",
                  VoidRule rule = {});

void tell_voided(suite::Context& context);

// A type may forbid the void, or ask for a voucher that reverses this one: an authorised electronic invoice stays in
// the books and is cancelled by a credit note, which the tax agency authorises as a stored voucher is. Answers whether
// it was done; a failure is told under that title. A credit note that the tax agency refuses is voided, and so the
// invoice is pending again.
bool void_as_its_type_says(suite::Context& context, int id_trans,
                           std::string_view failure_title = "Informe del Proceso");

}  // namespace zelvor::sales
