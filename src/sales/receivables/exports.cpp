#include "sales/receivables/exports.h"

#include <string>

#include "sales/receivables/account_control.h"
#include "sales/receivables/account_unapplication.h"
#include "sales/receivables/account_window.h"
#include "sales/receivables/cheques_portfolio.h"
#include "sales/receivables/crm_contacts.h"
#include "sales/receivables/entry_observation.h"
#include "sales/receivables/exchange_receipt_form.h"
#include "sales/receivables/receipts_browse.h"
#include "sales/receivables/value_exchange_form.h"

namespace zelvor::sales {

void export_receivables(suite::Catalogue& catalogue) {
  const std::string area = "&Cobranzas";
  catalogue.add("CLIENTES_CTACTE", clientes_ctacte, {area, "&Cuenta corriente de clientes"});
  catalogue.add("RECIBOS", recibos, {area, "&Administrador de recibos"});
  catalogue.add("RECIBOS:FICHA:DIFCAMBIO", recibos_ficha_difcambio,
                {area, "Recibo por &diferencia de cambio", suite::InsertRecord});
  catalogue.add("RECIBOS:VALORES:CANJE", recibos_valores_canje,
                {area, "Recibo por canje de &valores", suite::InsertRecord});
  catalogue.add("CLIENTES_CTACTE:ANALIZAR", clientes_ctacte_analizar);
  catalogue.add("CLIENTES_CTACTE:DESAPLICAR", clientes_ctacte_desaplicar);
  catalogue.add("CONTACTOS_CRM:FICHA", contactos_crm_ficha);
  catalogue.add("CRM_HISTORIAL", crm_historial);
  catalogue.add("CHEQUES_CLI:CONSULTAR", cheques_cli_consultar);
  // The customer's account and the settlements of contracts open it on one of their rows.
  catalogue.add("Clientes_CtaCte:CambiarObs", clientes_ctacte_cambiarobs);
}

}  // namespace zelvor::sales
