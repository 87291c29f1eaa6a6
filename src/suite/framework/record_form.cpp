/*
 * Asks the user before a row is deleted, with a general question when the caller gives none.
 */
#include "suite/framework/record_form.h"

namespace zelvor::suite {

bool confirm_deletion(Context& context, std::string_view question) {
  if (question.empty()) question = "¿Está seguro de que desea borrar el registro seleccionado?";
  return context.screen.confirm(question, "Confirmar borrado", Icon::question, false);
}

}  // namespace zelvor::suite
