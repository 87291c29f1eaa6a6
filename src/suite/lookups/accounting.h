#pragma once

#include "tables/centro_costos.h"
#include "tables/centro_costos_prorrateos.h"
#include "tables/plan_ctas_cuentas_contables.h"

// Pick lists of accounts and cost centres; pick_list.h says how they behave.
namespace zelvor::suite {

class Context;

bool plan_ctas_ctas_cont_elegir(Context& context, PlanCtasCuentasContables& ctacont);
bool centro_costos_elegir(Context& context, CentroCostos& cen);
bool centro_costos_prorrateos_elegir(Context& context, CentroCostosProrrateos& ccpt);

}  // namespace zelvor::suite
