#include "sales/voucher_forms/after_commit.h"

#include "runtime/concat.h"
#include "suite/framework/window_manager.h"

namespace zelvor::sales {

void after_commit(suite::Context& context, int id_trans, const std::function<void()>& step) {
  try {
    // A window that the step opens (the receipt that collects the voucher) and that cannot open for the database
    // fails the step, so that the clerk is told that the voucher is stored.
    const suite::OpeningFailuresToCaller to_this_step(context);
    step();
  } catch (const std::exception& error) {
    context.screen.message(
        concat("El comprobante quedó guardado (transacción ", id_trans,
               "): no lo ingrese de nuevo.|Falló la impresión u otro paso posterior.||", error.what()),
        "Atención", ui::Icon::warning);
  }
}

void remake_entry_when_asked(suite::Context& context, int id_trans) {
  if (context.handover.evento != suite::e_Fac_Asiento) return;
  context.start([id = concat(id_trans)](suite::Context& own) { own.call("FACTURAS:FICHA:ASIENTO", {id}); });
}

}  // namespace zelvor::sales
