#pragma once

#include "db/condition.h"
#include "tables/clientes.h"
#include "tables/clientes_adherentes.h"
#include "tables/clientes_suc.h"
#include "tables/crm_campanias.h"
#include "tables/iva.h"

// Pick lists of customers and what belongs to them; pick_list.h says how they behave.
namespace zelvor::suite {

class Context;

bool clientes_elegir(Context& context, Clientes& cli);
bool clientes_elegirconfiltro(Context& context, Clientes& cli, const Condition& filter);
// The user changes which customers are in tagged_customers(). False leaves them as they were.
bool clientes_elegircontag(Context& context);
bool clientes_suc_elegir(Context& context, ClientesSuc& clis, int id_cliente);
// CLIENTES_ADHERENTES:ELEGIR: the customer's contact people.
bool clientes_adherentes_elegir(Context& context, ClientesAdherentes& cade, int id_cliente);
// The customer whose account a query of customer `id_cliente` shows. Where accounts are `grouped`, that of a
// customer that refers to another is the other's, and the user is told so; when the other cannot be read the user is
// told that, and only its id is known.
Clientes account_holder(Context& context, int id_cliente, bool grouped);

bool ivas_elegir(Context& context, Iva& iva);
bool campanas_elegir(Context& context, CrmCampanias& crmca);

}  // namespace zelvor::suite
