#pragma once

#include <functional>
#include <string>

#include "suite/framework/browse.h"
#include "tables/prod_listas_precios.h"

namespace zelvor::sales {

// The buttons of the price-list browse that start a process, a report or an import.
class FunctionButtons {
 public:
  // `list` is the highlighted row of `lists`; `after` runs when a function has returned.
  FunctionButtons(suite::Context& context, const suite::Browse& lists, const ProdListasPrecios& list, ui::Handler after)
      : context_(context), lists_(lists), list_(list), after_(std::move(after)) {}

  // Each of these is a tab, or stands in one.
  ui::Control associations();
  ui::Control logo();
  ui::Control generations();
  ui::Control updates();
  ui::Control voter_roll();
  ui::Control imports();

 private:
  using Function = std::function<void(suite::Context&)>;

  ui::Control button(std::string name, std::string label, Function function);
  // Disabled while no list is highlighted.
  ui::Control list_button(std::string name, std::string label, Function function);
  // A screen of a module that is not installed.
  ui::Control foreign_button(std::string name, std::string label, std::string module = "Stock");

  suite::Context& context_;
  const suite::Browse& lists_;
  const ProdListasPrecios& list_;
  ui::Handler after_;
};

}  // namespace zelvor::sales
