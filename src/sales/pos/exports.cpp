/*
 * Adds the counter sale's procedures to the catalogue by name; only the loop of one sale after
 * another also gets captions.
 */
#include "sales/pos/exports.h"

#include "sales/pos/pos_form.h"
#include "sales/pos/product_options.h"

namespace zelvor::sales {

void export_pos(suite::Catalogue& catalogue) {
  catalogue.add("FACTURAS:FICHA:POS", facturas_ficha_pos, {"&Facturación", "&Punto de venta"});
  catalogue.add("FACTURAS:POS", facturas_pos);
  catalogue.add("FACTURAS:POS:OPCIONES", facturas_pos_opciones);
}

}  // namespace zelvor::sales
