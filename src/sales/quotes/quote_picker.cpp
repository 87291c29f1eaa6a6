/*
 * Offers one pick list of quotes in two ways, as a returned choice or left in a buffer.
 */
#include "sales/quotes/quote_lines.h"
#include "sales/voucher_dialogs/class_picker.h"

namespace zelvor::sales {
namespace {

// Both functions below share these options, so a change here alters the two lists alike.
const ClassPickerOptions quotes{.procedure = "Cbtes:Seleccionar:Presupuestos",
                                .voucher_class = &CbtesTipos::compromete_presup,
                                .by_other_customer = true};

}  // namespace

std::optional<Cbtes> cbtes_seleccionar_presupuestos(suite::Context& context, int id_cliente) {
  return pick_voucher_of_class(context, id_cliente, quotes);
}

void leave_picked_quote(suite::Context& context, int id_cliente) {
  leave_picked_voucher_of_class(context, id_cliente, quotes);
}

}  // namespace zelvor::sales
