#pragma once

#include <vector>

#include "sales/contracts/settlement.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// CTACTE_LIQUIDACIONES:RPT: the settlement's lines as the window lists them, in its order, with its totals.
void ctacte_liquidaciones_rpt(suite::Context& context, const std::vector<SettlementLine>& lines, int id_cliente);

}  // namespace zelvor::sales
