#include "sales/receivables/exports.h"

#include "sales/receivables/cheques_portfolio.h"
#include "sales/receivables/entry_observation.h"
#include "sales/receivables/receipts_browse.h"

namespace zelvor::sales {

void export_receivables(suite::Catalogue& catalogue) {
  catalogue.add("RECIBOS", recibos, {"&Cobranzas", "&Administrador de recibos"});
  catalogue.add("CHEQUES_CLI:CONSULTAR", cheques_cli_consultar);
  // The customer's account and the settlements of contracts open it on one of their rows.
  catalogue.add("Clientes_CtaCte:CambiarObs", clientes_ctacte_cambiarobs);
}

}  // namespace zelvor::sales
