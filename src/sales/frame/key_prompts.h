#pragma once

#include <string>

#include "suite/data/context.h"

// The prompts for a supervisor's key. Each gives one attempt, and answers whether the key was right; GLO:DEBUG, which
// is handover.debug, says the same. A blank reference key matches nothing. After each wrong key the answer waits
// longer, until a right one.
namespace zelvor::sales {

bool valido_password(suite::Context& context, const std::string& key);
// CLAVE: the key that guards a command, asked with that prompt.
bool clave(suite::Context& context, std::string prompt, const std::string& key);
// Against parameter "K_val_anula".
bool ingreso_password(suite::Context& context);

// Whether a protected operation may go on: its parameter ("Autoriza_Anular") allows it, or the user knows the key.
inline bool is_authorised(suite::Context& context, std::string_view parameter) {
  return context.param_on(parameter) || ingreso_password(context);
}

}  // namespace zelvor::sales
