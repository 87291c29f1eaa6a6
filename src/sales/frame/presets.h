#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/variable.h"
#include "suite/data/context.h"

// The options that a window remembers for each user, in SEG_USUARIOS_VAR.
namespace zelvor::sales {

// Blank when nothing is stored. A value that the table lacks is taken over, once, from "Ventanas.cfg". It reports a
// failure itself, so that this keeps no window from opening.
std::string fetch_user_var(suite::Context& context, std::string_view procedure, std::string_view variable);
// Throws Error.
void store_user_var(suite::Context& context, std::string_view procedure, std::string_view variable,
                    std::string_view value);

// The remembered variables of one run of a window.
class Presets {
 public:
  Presets(suite::Context& context, std::string procedure) : context_(context), procedure_(std::move(procedure)) {}

  // Gives the variable the value that it had when the window last closed, if there is one.
  void remember(std::string name, Variable variable);
  // Those that changed: several workstations of one user may be closing the same window.
  void store() const;

 private:
  struct Remembered {
    std::string name;
    Variable variable;
    std::string stored;
  };

  suite::Context& context_;
  std::string procedure_;
  std::vector<Remembered> variables_;
};

}  // namespace zelvor::sales
