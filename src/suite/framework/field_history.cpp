/*
 * Remembers, for each procedure, the values its fields had at the last save, and enters one again
 * when the history key is pressed. Saving fills the map that the key handler reads, both finding
 * it through the form's context.
 */
#include "suite/framework/field_history.h"

#include <map>

namespace zelvor::suite {
namespace {

using FieldValues = std::map<std::string, Value>;

struct FieldHistory {
  std::map<std::string, FieldValues> by_procedure;
};

// The first use for a procedure creates an empty map, so a key pressed before any save finds
// nothing.
FieldValues& history_of(WindowManager& form) {
  return form.context.state<FieldHistory>().by_procedure[form.procedure()];
}

void recall(WindowManager& form) {
  const ui::Control* field = form.window.focus();
  if (!field || field->look().read_only) return;
  const FieldValues& history = history_of(form);
  const auto kept = history.find(field->name());
  if (kept != history.end()) form.window.enter_value(field->name(), kept->second);
}

}  // namespace

void add_history_key(WindowManager& form) {
  for (const char32_t key : {U'H', U'\''}) form.window.on_key(keys::ctrl(key), [&form] { recall(form); });
}

void keep_field_history(WindowManager& form) {
  FieldValues& history = history_of(form);
  for (const ui::Control* field : form.window.controls()) {
    // Masked fields are left out, so their contents cannot be recalled.
    if (field->takes_value() && !field->look().masked) history[field->name()] = field->value();
  }
}

}  // namespace zelvor::suite
