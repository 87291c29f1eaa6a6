#pragma once

#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

enum class Authorisation { not_asked, granted, denied };

// Has the tax agency authorise a stored voucher that waits for it, where the company does so from the form, and
// reads `cbt` again. A voucher that gets no code is voided, and the user is told.
Authorisation aprobador_electronico(suite::Context& context, Cbtes& cbt);

}  // namespace zelvor::sales
