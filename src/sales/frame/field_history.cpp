/*
 * Brings back the last saved value of a field at the press of a key. The values lie in the
 * context's state, grouped by procedure name, so a later form of the same procedure finds them.
 * offer() must come before keep(), which copies just the fields that were offered.
 */
#include "sales/frame/field_history.h"

#include <map>
#include <utility>

namespace zelvor::sales {
namespace {

using FieldValues = std::map<std::string, Value>;

struct SavedFields {
  std::map<std::string, FieldValues> by_procedure;
};

FieldValues& last_saved(suite::WindowManager& form) {
  return form.context.state<SavedFields>().by_procedure[form.procedure()];
}

}  // namespace

void FieldHistory::offer(std::vector<std::string> fields, ui::Key key) {
  fields_ = std::move(fields);
  for (const std::string& field : fields_) {
    form_.window[field].on_key(key, [&form = form_, field] {
      // Looked up at the key press, not when the key is set, so values kept since then are found.
      const FieldValues& saved = last_saved(form);
      if (saved.contains(field) && !form.window[field].look().read_only)
        form.window.enter_value(field, saved.at(field));
    });
  }
}

void FieldHistory::keep() {
  for (const std::string& field : fields_) last_saved(form_)[field] = form_.window[field].value();
}

}  // namespace zelvor::sales
