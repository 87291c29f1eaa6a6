#pragma once

#include <string_view>

#include "suite/data/context.h"

// What a browse says to the user around void_voucher().
namespace zelvor::sales {

// Asks for the supervisor's key where that is needed, and then whether the user is sure. `id_trans` is 0 when no
// voucher is selected.
bool confirm_void(suite::Context& context, int id_trans);

// False when it failed, which it tells the user under that title.
bool void_or_tell(suite::Context& context, int id_trans, std::string_view title = "Informe de Proceso");

void tell_voided(suite::Context& context);

}  // namespace zelvor::sales
