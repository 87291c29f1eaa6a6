#include "sales/pos/exports.h"

#include "sales/pos/pos_form.h"

namespace zelvor::sales {

void export_pos(suite::Catalogue& catalogue) {
  catalogue.add("FACTURAS:FICHA:POS", facturas_ficha_pos, {"&Facturación", "&Punto de venta"});
  catalogue.add("FACTURAS:POS", facturas_pos);
}

}  // namespace zelvor::sales
