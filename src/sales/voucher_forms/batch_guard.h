#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// Whether a billing batch is being processed, during which no voucher form opens. It tells the user.
bool refuse_during_batch(suite::Context& context);

}  // namespace zelvor::sales
