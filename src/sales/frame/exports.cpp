/*
 * Enters the start-up, shutdown and two key-prompt procedures in the catalogue, each under the
 * name it is looked up by.
 */
#include "sales/frame/exports.h"

#include "sales/frame/key_prompts.h"
#include "sales/frame/start_up.h"

namespace zelvor::sales {

void export_frame(suite::Catalogue& catalogue) {
  catalogue.add("ZELVOR:INIT", zelvor_init);
  catalogue.add("ZELVOR:KILL", zelvor_kill);
  catalogue.add("VALIDO:PASSWORD", valido_password);
  catalogue.add("INGRESO:PASSWORD", ingreso_password);
}

}  // namespace zelvor::sales
