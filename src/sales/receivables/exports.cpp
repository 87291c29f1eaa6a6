#include "sales/receivables/exports.h"

#include <string>

#include "sales/receivables/account_control.h"
#include "sales/receivables/account_unapplication.h"
#include "sales/receivables/account_window.h"
#include "sales/receivables/crm_contacts.h"

namespace zelvor::sales {

void export_receivables(suite::Catalogue& catalogue) {
  const std::string area = "&Cobranzas";
  catalogue.add("CLIENTES_CTACTE", clientes_ctacte, {area, "&Cuenta corriente de clientes"});
  catalogue.add("CLIENTES_CTACTE:ANALIZAR", clientes_ctacte_analizar);
  catalogue.add("CLIENTES_CTACTE:DESAPLICAR", clientes_ctacte_desaplicar);
  catalogue.add("CONTACTOS_CRM:FICHA", contactos_crm_ficha);
  catalogue.add("CRM_HISTORIAL", crm_historial);
}

}  // namespace zelvor::sales
