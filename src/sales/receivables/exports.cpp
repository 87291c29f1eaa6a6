/*
 * Registers the procedures of receivables in the catalogue, each under the name by which it is
 * opened. Entries that also carry a text in braces are given a place under the shared area; the
 * others have only a name and a function.
 */
#include "sales/receivables/exports.h"

#include <string>

#include "sales/receivables/account_control.h"
#include "sales/receivables/account_unapplication.h"
#include "sales/receivables/account_window.h"
#include "sales/receivables/cheques_portfolio.h"
#include "sales/receivables/credit_application.h"
#include "sales/receivables/crm_contacts.h"
#include "sales/receivables/currency_application.h"
#include "sales/receivables/entry_observation.h"
#include "sales/receivables/exchange_receipt_form.h"
#include "sales/receivables/linking_window.h"
#include "sales/receivables/receipts_browse.h"
#include "sales/receivables/value_exchange_form.h"
#include "sales/receivables/voucher_application.h"

namespace zelvor::sales {

void export_receivables(suite::Catalogue& catalogue) {
  // One string for all the entries, so that they stay under the same heading.
  const std::string area = "&Cobranzas";
  catalogue.add("CLIENTES_CTACTE", clientes_ctacte, {area, "&Cuenta corriente de clientes"});
  catalogue.add("RECIBOS", recibos, {area, "&Administrador de recibos"});
  // InsertRecord makes this entry start a new receipt; correcting or viewing needs a stored one,
  // which a menu cannot hand over.
  catalogue.add("RECIBOS:FICHA:DIFCAMBIO", recibos_ficha_difcambio,
                {area, "Recibo por di&ferencia de cambio", suite::InsertRecord});
  catalogue.add("NC:ZELVOR:APLICAR", nc_zelvor_aplicar, {area, "Aplicación de &notas de crédito y pagos a cuenta"});
  catalogue.add("NC:ZELVOR:APLICAR:DIFCAMBIO", nc_zelvor_aplicar_difcambio,
                {area, "Aplicación de comprobantes de &diferentes monedas"});
  catalogue.add("CBTES:APLICAR", cbtes_aplicar, {area, "Aplicación de co&mprobantes entre sí"});
  // From here on, entries without a menu text are mixed with one that has it. These are reached by
  // name alone, so renaming one breaks whoever opens it by that string.
  catalogue.add("CBTE:APLICAR", cbte_aplicar_export);
  catalogue.add("CBTE:APLICAR_DIFCAMBIO", cbte_aplicar_difcambio_export);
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
