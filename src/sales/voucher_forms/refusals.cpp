#include "sales/voucher_forms/refusals.h"

namespace zelvor::sales {

bool passes(suite::Context& context, ui::Window& window, const Verdict& verdict) {
  if (!verdict) return true;
  if (!verdict->field.empty()) window.select(verdict->field);
  if (verdict->beeps) context.screen.beep();
  context.screen.message(verdict->text, verdict->title, verdict->icon);
  return false;
}

}  // namespace zelvor::sales
