#pragma once

#include "sales/voucher_rules/save_checks.h"
#include "ui/window.h"

namespace zelvor::sales {

// True when there is no refusal. Otherwise it takes the user to the field concerned and tells them why.
bool passes(suite::Context& context, ui::Window& window, const Verdict& verdict);

}  // namespace zelvor::sales
