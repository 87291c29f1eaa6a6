#include "suite/lookups/customers.h"

#include "suite/lookups/pick_list.h"

namespace zelvor::suite {

bool clientes_elegir(Context& context, Clientes& cli) { return clientes_elegirconfiltro(context, cli, {}); }

bool clientes_elegirconfiltro(Context& context, Clientes& cli, const Condition& filter) {
  return pick(context, cli,
              {.procedure = "Clientes:Elegir",
               .title = "Elegir Cliente",
               .order = &Clientes::por_descrip,
               .columns = {{"Código", cli.id_cliente, "n_6"},
                           {"Razón Social", cli.razon_social, "s100", 36},
                           {"CUIT", cli.cuit, "P##-########-#P"},
                           {"Localidad", cli.localidad_descrip, "s50", 20}},
               .searched = {col(&Clientes::id_cliente), col(&Clientes::razon_social), col(&Clientes::cuit)},
               .filter = filter});
}

}  // namespace zelvor::suite
