#pragma once

#include <functional>
#include "sales/voucher_rules/save_checks.h"

#include "ui/window.h"

namespace zelvor::sales {

// True when there is no refusal. Otherwise it takes the user to the field concerned and tells them why.
bool passes(suite::Context& context, ui::Window& window, const Verdict& verdict);
// The same, and when refused the form goes on to what is missing.
bool passes(suite::Context& context, ui::Window& window, const Verdict& verdict, const std::function<void()>& then);

// The entry balances and comes to the voucher's total, or the clerk accepts the difference.
bool entry_is_sound(suite::Context& context, const Voucher& voucher);
// Result accounts have the cost centre that the company asks for, and the clerk has let each line that differs from
// the voucher's own stand.
bool cost_centres_are_sound(suite::Context& context, const Voucher& voucher);

}  // namespace zelvor::sales
