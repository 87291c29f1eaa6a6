#pragma once

#include <string_view>

#include "suite/data/context.h"

// For a check that ends with its message: both answer false.
namespace zelvor::sales {

inline bool refuse(suite::Context& context, std::string_view text, std::string_view title,
                   ui::Icon icon = ui::Icon::warning) {
  context.screen.message(text, title, icon);
  return false;
}

inline bool beep_and_refuse(suite::Context& context, std::string_view text, std::string_view title,
                            ui::Icon icon = ui::Icon::warning) {
  context.screen.beep();
  return refuse(context, text, title, icon);
}

}  // namespace zelvor::sales
