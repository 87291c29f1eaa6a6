#include "suite/lookups/voucher_type_filters.h"

#include "suite/lookups/places.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::suite {

// "C" and "L" fit every customer, and so does an export voucher that carries no taxes.
Condition types_for_category(const Iva& category) {
  const auto letra = col(&CbtesTipos::letra);
  return letra.in({"L", "C", category.letra}) || (letra == "E" && col(&CbtesTipos::compromete_impuestos) == 0);
}

Condition types_of_working_branch(Context& context) {
  if (!context.param_on("Elegir_Suc")) return {};
  if (!context.param_on("Recordar_Suc") && context.glo.id_sucursal.get() == 0) suc_elegir_global(context);
  return col(&CbtesTipos::id_sucursal) == context.glo.id_sucursal.get();
}

}  // namespace zelvor::suite
