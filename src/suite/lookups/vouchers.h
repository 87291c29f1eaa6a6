#pragma once

#include "db/condition.h"
#include "tables/cbtes_cond_pago.h"
#include "tables/cbtes_cond_zlvs.h"
#include "tables/cbtes_estados.h"
#include "tables/cbtes_reten_tipos.h"
#include "tables/cbtes_tipos.h"

// Pick lists of the types, states and terms of vouchers; pick_list.h says how they behave.
namespace zelvor::suite {

class Context;

bool cbtes_tipos_elegirconfiltro(Context& context, CbtesTipos& cbtt, const Condition& filter);
bool cbtes_estados_elegir(Context& context, CbtesEstados& cbtest);
bool cbtes_cond_pago_elegir(Context& context, CbtesCondPago& cbtcp);
bool cbtes_cond_zlvs_elegir(Context& context, CbtesCondZlvs& cbtcv);
bool retenciones_tipos_elegir(Context& context, CbtesRetenTipos& cbtrett);

}  // namespace zelvor::suite
