/*
 * Follows a saved invoice with its receipt and, if the receipt is given up, with the offer to void
 * the invoice. collect_invoice() decides from a parameter whether to start; fact_cobrar() looks
 * the invoice up by id and drops the answer.
 */
#include "sales/voucher_dialogs/invoice_collection.h"

#include "sales/frame/lock_timeout.h"
#include "sales/voucher_browse/void_action.h"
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

}  // namespace

bool collect_invoice(Context& context, const Cbtes& invoice) {
  const int collection = context.param_int("Fact_Cancel_Rec");
  const bool collects =
      collection == at_once ||
      (collection == ask_first && agrees(context, "¿Desea ingresar el recibo para cancelar el comprobante generado?"));
  // The receipt form opens only when collects holds; a true answer from it ends the matter with
  // the invoice kept.
  if (!collects || suite::recibos_ficha(context, invoice.id_cliente, invoice.id_trans)) return false;
  // Voiding is tried only after a yes. If it fails the result is false, and tell_voided() is not
  // reached.
  if (!agrees(context, "Ud. canceló la cobranza, ¿Desea anular el comprobante generado?") ||
      !void_as_its_type_says(context, invoice.id_trans, "Informe de Proceso")) {
    return false;
  }
  tell_voided(context);
  return true;
}

void fact_cobrar(Context& context, int id_trans) {
  context.trace("Ingreso al Procedimiento: Fact:Cobrar");
  set_lock_timeout(context);
  if (const std::optional<Cbtes> invoice = context.sql.find<Cbtes>(id_trans)) collect_invoice(context, *invoice);
}

}  // namespace zelvor::sales
