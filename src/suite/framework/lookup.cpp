/*
 * Ties a typed code to its record: a code is fetched first, and the pick list opens when there is
 * no such record. The free functions serve any code variable, while Lookup does the same for one
 * window entry and also reloads its record when the code or a variable it depends on changes.
 */
#include "suite/framework/lookup.h"

#include <utility>

#include "runtime/text.h"

namespace zelvor::suite {

// The result refers to memory inside the record, so the record must outlive it. The offset is in
// bytes, hence the cast.
Variable code_field(const db::Table& table, void* record) {
  const db::Column& column = table.columns[table.primary_key->columns.back()];
  return {static_cast<char*>(record) + column.offset, *column.type};
}

bool resolve_code(const LookupSource& source, const Variable& code) {
  return source.fetch(code.get()) || pick_code(source, code);
}

bool pick_code(const LookupSource& source, const Variable& code) {
  const std::optional<Value> chosen = source.pick(code.get());
  if (chosen) code.set(*chosen);
  return chosen.has_value();
}

ui::Control takes_names(ui::Control entry, ui::Window& window, LookupSource source) {
  std::string name = entry.name();
  entry.on_text([&window, name = std::move(name), source = std::move(source)](const std::string& typed) {
    window.session().type_ahead(trim(typed));
    const std::optional<Value> chosen = source.pick(window[name].value());
    return chosen && window.enter_value(name, *chosen);
  });
  return entry;
}

ui::Control& Lookup::entry() const {
  if (!entry_) entry_ = &window_[name_];
  return *entry_;
}

void Lookup::validate() {
  // An empty code that is not required opens no pick list; it only brings the record up to date.
  if (entry().value().empty() && !entry().look().required) return follow();
  if (!resolve_code(source_, entry().variable())) window_.refuse();
}

void Lookup::pick() {
  const std::optional<Value> chosen = source_.pick(entry().value());
  if (chosen) window_.enter_value(name_, *chosen);
}

void Lookup::follow() {
  Values key{entry().value()};
  for (const Variable& variable : source_.depends_on) key.push_back(variable.get());
  // The new key is stored and compared with the previous one, so an unchanged key costs no fetch.
  // The first call does fetch, because the stored key starts with no values and the new one has at
  // least the code.
  if (std::exchange(followed_, key) != key) source_.fetch(key.front());
}

}  // namespace zelvor::suite
