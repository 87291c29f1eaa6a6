/*
 * Registers the contract procedures in the catalogue under their names, each but the last with the
 * menu path that leads to it.
 */
#include "sales/contracts/exports.h"

#include "sales/contracts/contract_lookups.h"
#include "sales/contracts/moratorium.h"
#include "sales/contracts/plan_form.h"
#include "sales/contracts/settlement_window.h"

namespace zelvor::sales {

void export_contracts(suite::Catalogue& catalogue) {
  catalogue.add("PLANEAMIENTO_REMITOS:FICHA", planeamiento_remitos_ficha,
                {"Co&ntratos", "&Generación plan de remitos"});
  catalogue.add("PLANEAMIENTO_REMITOS:RECALCULAR:FICHA", planeamiento_remitos_recalcular_ficha,
                {"Co&ntratos", "&Regeneración plan de remitos"});
  catalogue.add("CTACTE:LIQUIDACIONES", ctacte_liquidaciones, {"Co&ntratos", "&Liquidación de contratos"});
  catalogue.add("MORATORIACLUB:CALCULAR:FICHA", moratoriaclub_calcular_ficha, {"Co&ntratos", "&Adhesión a moratoria"});
  // No menu path here: contratos_cli takes a customer's id, which the caller has to supply.
  catalogue.add("CONTRATOS:CLI", contratos_cli);
}

}  // namespace zelvor::sales
