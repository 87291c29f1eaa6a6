#pragma once

#include <string>

#include "suite/data/context.h"

namespace zelvor::sales {

// REMITOS:FICHA:PARAM: the delivery-note form on the note of that transaction, for a caller outside the module. "0",
// a blank and a text that is no number open it on a new note; an id that names no voucher opens nothing.
void remitos_ficha_param(suite::Context& context, const std::string& id_trans);

}  // namespace zelvor::sales
