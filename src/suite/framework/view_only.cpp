/*
 * Keeps a flag in the context's state that set_view_only() raises and the next form to call
 * obey_view_only() takes.
 */
#include "suite/framework/view_only.h"

namespace zelvor::suite {
namespace {

struct ViewOnly {
  bool is_set = false;
};

}  // namespace

void set_view_only(Context& context) { context.state<ViewOnly>().is_set = true; }

bool obey_view_only(WindowManager& form) {
  // The flag is lowered before the request is looked at, so a denied form uses it up too.
  if (!std::exchange(form.context.state<ViewOnly>().is_set, false)) return true;
  if (form.request == InsertRecord || form.request == DeleteRecord) {
    form.context.screen.message("Acceso Denegado", "Error", Icon::stop);
    return false;
  }
  form.request = ViewRecord;
  return true;
}

}  // namespace zelvor::suite
