#include "sales/delivery_notes/exports.h"

#include "sales/delivery_notes/delivery_note_browse.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "sales/delivery_notes/item_follow_up.h"
#include "sales/delivery_notes/note_opener.h"
#include "sales/delivery_notes/voided_note_form.h"

namespace zelvor::sales {

void export_delivery_notes(suite::Catalogue& catalogue) {
  catalogue.add("REMITOS", remitos, {"&Facturación", "&Remitos"});
  catalogue.add("REMITOS:FICHA", remitos_ficha);
  catalogue.add("SEGUIMIENTO:ITEMS", seguimiento_items);
  catalogue.add("REMITOS:FICHA:ANULADA", remitos_ficha_anulada);
  catalogue.add("REMITOS:FICHA:PARAM", remitos_ficha_param);
}

}  // namespace zelvor::sales
