/*
 * Registers the receipts form in the catalogue and adapts it to a call that passes its arguments
 * through the context. The handler reads the request, opens either the view or a new receipt, and
 * leaves the outcome in context.response.
 */
#include "suite/sales_services/exports.h"

#include <utility>

#include "suite/data/catalogue.h"
#include "suite/data/context.h"
#include "suite/sales_services/receipt_form.h"
#include "tables/cbtes.h"

namespace zelvor::suite {
namespace {

// A stored receipt is never changed: it is voided and entered again.
void recibos_ficha_on_request(Context& context) {
  // Taken and cleared even when context.request wins, so that the next call does not find a stale
  // one.
  const Request handed_over = std::exchange(context.handover.accion, NoRequest);
  const Request request = context.request != NoRequest ? context.request : handed_over;
  const bool collects = std::exchange(context.handover.evento, e_Ninguno) == e_Fac_Cobrar;
  bool saved = false;
  if (request == ViewRecord || request == ChangeRecord) {
    recibos_ficha_view(context, context.record<Cbtes>().id_trans);
  } else {
    saved = recibos_ficha(context, collects ? context.handover.id_cliente : 0).has_value();
  }
  // Viewing leaves `saved` false and so reports a cancelled request.
  context.response = saved ? RequestCompleted : RequestCancelled;
}

}  // namespace

void export_sales_services(Catalogue& catalogue) {
  catalogue.add("RECIBOS:FICHA", recibos_ficha_on_request, {"&Cobranzas", "Nuevo &recibo", InsertRecord});
}

}  // namespace zelvor::suite
