#pragma once

#include "suite/data/context.h"

namespace zelvor::sales {

// CONTACTOS_CRM:FICHA: the contact in the thread's CRM_CONTACTOS buffer, to complete with what was said. Accepted, it
// stores the description and answers RequestCompleted.
void contactos_crm_ficha(suite::Context& context);

// CRM_HISTORIAL: the customer's contacts, the latest first, with what each was about.
void crm_historial(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
