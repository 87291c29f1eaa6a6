#pragma once

#include <string_view>

namespace zelvor::suite {

class Context;

// Stands for a screen of a module that this installation lacks: tells the user so and leaves RequestCancelled.
//
//   not_installed(context, "Producción", "Emisión de etiquetas");
void not_installed(Context& context, std::string_view module, std::string_view screen);

}  // namespace zelvor::suite
