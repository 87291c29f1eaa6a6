/*
 * Turns a transaction id handed over as text into an insert or a change request and runs the
 * delivery-note form on it through the shared context, which carries the request, the record and
 * the response.
 */
#include "sales/delivery_notes/note_opener.h"

#include "runtime/concat.h"
#include "sales/delivery_notes/note_class.h"
#include "sales/frame/lock_timeout.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

void remitos_ficha_param(suite::Context& context, const std::string& id_trans) {
  context.trace("Ingreso al Procedimiento: Remitos:Ficha:Param");
  set_lock_timeout(context);
  const int id = Value(trim(id_trans)).integer();
  if (id == 0) {
    context.request = suite::InsertRecord;
  } else {
    const std::optional<Cbtes> note = context.sql.find<Cbtes>(id);
    if (!note) {
      context.screen.message(concat("No existe el comprobante de la transacción ", id, "."), "Atención",
                             ui::Icon::information);
      context.response = suite::RequestCancelled;
      return;
    }
    // Record and request are both in place before the form is called.
    context.record<Cbtes>() = *note;
    context.request = suite::ChangeRecord;
  }
  context.call(delivery_note_form);
}

}  // namespace zelvor::sales
