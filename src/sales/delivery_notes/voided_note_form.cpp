/*
 * Opens the shared form for voided vouchers with the delivery-note titles and voucher types, so
 * the recording itself is done by that form.
 */
#include "sales/delivery_notes/voided_note_form.h"

#include "sales/delivery_notes/note_class.h"
#include "sales/voucher_browse/voided_voucher_form.h"

namespace zelvor::sales {

void remitos_ficha_anulada(suite::Context& context) {
  voided_voucher_form(context, {.procedure = "Remitos:Ficha:Anulada",
                                .title = "Ficha de Remitos Anulados",
                                .new_title = "Nuevo Remito",
                                .types = of_note_class()});
}

}  // namespace zelvor::sales
