/*
 * Registers the transfer procedures in the suite's catalogue by name: dispatch and reception with
 * a menu path, the two item selections without one.
 */
#include "sales/transfers/exports.h"

#include "sales/transfers/item_selection.h"
#include "sales/transfers/transfer_browse.h"

namespace zelvor::sales {

void export_transfers(suite::Catalogue& catalogue) {
  const std::string area = "&Depósitos";
  catalogue.add("TRASNFERENCIASDEPO:DESPACHO", trasnferenciasdepo_despacho, {area, "&Despacho de transferencias"});
  catalogue.add("TRASNFERENCIASDEPO:RECEPCION", trasnferenciasdepo_recepcion, {area, "&Recepción de transferencias"});
  // These two take their vouchers from the tagged ones.
  catalogue.add("TRANSF_DESPACHO:SELECCIONAR:ITEMS", transf_despacho_seleccionar_items);
  catalogue.add("TRANSFERENCIAS:SELECCIONAR:ITEMS", transferencias_seleccionar_items);
}

}  // namespace zelvor::sales
