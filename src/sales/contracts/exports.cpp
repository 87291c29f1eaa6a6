#include "sales/contracts/exports.h"

#include "sales/contracts/plan_form.h"

namespace zelvor::sales {

void export_contracts(suite::Catalogue& catalogue) {
  catalogue.add("PLANEAMIENTO_REMITOS:FICHA", planeamiento_remitos_ficha,
                {"Co&ntratos", "&Generación plan de remitos"});
}

}  // namespace zelvor::sales
