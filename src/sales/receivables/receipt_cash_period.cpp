/*
 * Settles the cash period of a new receipt from the working context, or from the user's choice
 * when the context holds 0.
 */
#include "sales/receivables/receipt_cash_period.h"

#include "suite/data/context.h"
#include "suite/lookups/treasury.h"
#include "tables/cajas_periodos.h"

namespace zelvor::sales {

bool take_receipt_cash_period(suite::Context& context, int& id_periodo_caja) {
  if (!context.param_on("OP_Pedir_Caja")) return true;
  if (context.glo.id_periodo_caja.get() == 0) {
    CajasPeriodos chosen;
    if (!suite::cajas_periodos_elegirabierta(context, chosen)) {
      context.screen.message("Debe seleccionar una caja.", "Atención", ui::Icon::warning);
      return false;
    }
  }
  // Read from the context in both cases; chosen only receives the selection.
  id_periodo_caja = context.glo.id_periodo_caja.get();
  return true;
}

}  // namespace zelvor::sales
