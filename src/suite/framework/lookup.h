#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "suite/data/context.h"
#include "ui/window.h"

namespace zelvor::suite {

// Where a look-up field's codes come from.
struct LookupSource {
  // Loads the code's record; clears it and answers false when there is none.
  std::function<bool(const Value& code)> fetch;
  // Opens the pick list near the code, and answers the code chosen.
  std::function<std::optional<Value>(const Value& code)> pick;
  // Other variables that say which record a code means.
  std::vector<Variable> depends_on;
};

// The field of a record that holds the last column of its table's primary key.
Variable code_field(const db::Table& table, void* record);

// `pick` is a pick list, or anything called like one: bool(Context&, R&).
template <db::Record R, class Pick>
LookupSource lookup_source(Context& context, R& record, Pick pick, std::vector<Variable> leading_key = {}) {
  const auto fetch = [&context, &record, leading_key](const Value& code) {
    Values key;
    for (const Variable& field : leading_key) key.push_back(field.get());
    key.push_back(code);
    const std::optional<R> found = context.sql.find_by_key<R>(key);
    record = found.value_or(R{});
    return found.has_value();
  };
  const auto pick_code = [&context, &record, pick](const Value& code) -> std::optional<Value> {
    R chosen = record;
    code_field(R::table, &chosen).set(code);
    if (!pick(context, chosen)) return std::nullopt;
    record = chosen;
    return code_field(R::table, &record).get();
  };
  return {fetch, pick_code, std::move(leading_key)};
}

// For a cell editor or any other code typed outside a look-up field: makes sure that it is on file, offering the
// pick list when it is not. False when the user cancelled that.
bool resolve_code(const LookupSource& source, const Variable& code);
// Lets the user pick another code. False when cancelled.
bool pick_code(const LookupSource& source, const Variable& code);

// The code's entry takes a name too: text that is no code opens the pick list with it typed into the search, and the
// code chosen is entered as if it had been typed. WindowManager::lookup() gives this to every look-up field.
ui::Control takes_names(ui::Control entry, ui::Window& window, LookupSource source);

// One look-up field of a window; WindowManager::lookup() declares it.
class Lookup {
 public:
  Lookup(ui::Window& window, std::string entry, LookupSource source)
      : window_(window), name_(std::move(entry)), source_(std::move(source)) {}

  void validate();
  void pick();
  // Loads the record again when the code has changed by other means.
  void follow();
  bool is_shown() const { return !entry().is_hidden(); }
  bool can_pick() const { return !entry().is_disabled() && !entry().look().read_only; }

 private:
  ui::Control& entry() const;

  ui::Window& window_;
  std::string name_;
  LookupSource source_;
  mutable ui::Control* entry_ = nullptr;
  Values followed_;
};

}  // namespace zelvor::suite
