/*
 * Passes the feature and the action to `not_installed`; both ids are ignored and no enrolment is
 * attempted here.
 */
#include "suite/lookups/learning_platform.h"

#include "suite/data/not_installed.h"

namespace zelvor::suite {

void moddle_alta(Context& context, std::string_view /*id_cliente*/, std::string_view /*id_producto*/) {
  not_installed(context, "Plataforma de capacitación", "Alta de alumnos en los cursos");
}

}  // namespace zelvor::suite
