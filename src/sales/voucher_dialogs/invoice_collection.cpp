#include "sales/voucher_dialogs/invoice_collection.h"

#include "runtime/concat.h"
#include "runtime/errors.h"
#include "sales/frame/lock_timeout.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/sales_services/receipt_form.h"

namespace zelvor::sales {
namespace {

using suite::Context;
using ui::Icon;

enum Collection { ask_first = 1, at_once = 2 };

bool agrees(Context& context, std::string_view question) {
  context.screen.beep();
  return context.screen.ask(question, "Confirmación de operación", Icon::question, {"&Si", "&No"}) == 1;
}

bool void_and_report(Context& context, int id_trans) {
  try {
    void_voucher(context, id_trans);
  } catch (const Error& error) {
    context.trace(concat("Anulación de ", id_trans, ": ", error.what()));
    context.screen.beep();
    context.screen.message("Ocurrió un error al Anular el Comprobante.", "Informe de Proceso", Icon::warning);
    return false;
  }
  context.screen.message("Anulación Satisfactoria.", "Informe de Proceso", Icon::finished);
  return true;
}

}  // namespace

bool collect_invoice(Context& context, const Cbtes& invoice) {
  const int collection = context.param_int("Fact_Cancel_Rec");
  const bool collects =
      collection == at_once ||
      (collection == ask_first && agrees(context, "¿Desea ingresar el recibo para cancelar el comprobante generado?"));
  if (!collects || suite::recibos_ficha(context, invoice.id_cliente, invoice.id_trans)) return false;
  return agrees(context, "Ud. canceló la cobranza, ¿Desea anular el comprobante generado?") &&
         void_and_report(context, invoice.id_trans);
}

void fact_cobrar(Context& context, int id_trans) {
  context.trace("Ingreso al Procedimiento: Fact:Cobrar");
  set_lock_timeout(context);
  if (const std::optional<Cbtes> invoice = context.sql.find<Cbtes>(id_trans)) collect_invoice(context, *invoice);
}

}  // namespace zelvor::sales
