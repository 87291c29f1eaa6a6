/*
 * Shows one message that names the screen and its module, then overwrites the context's request
 * and response, so the caller finds a cancelled request.
 */
#include "suite/data/not_installed.h"

#include "runtime/concat.h"
#include "suite/data/context.h"

namespace zelvor::suite {

void not_installed(Context& context, std::string_view module, std::string_view screen) {
  context.screen.message(concat("\"", screen, "\" pertenece al módulo ", module, ", que no está instalado."),
                         "Módulo no instalado", ui::Icon::information);
  context.request = NoRequest;
  context.response = RequestCancelled;
}

}  // namespace zelvor::suite
