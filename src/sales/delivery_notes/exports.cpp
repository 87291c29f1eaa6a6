/*
 * Registers the delivery-note procedures in the catalogue, each under the name by which it can be
 * called. Some entries also give a menu area and a caption, in which "&" marks the access key; the
 * rest are registered by name only.
 */
#include "sales/delivery_notes/exports.h"

#include <string>

#include "sales/delivery_notes/delivered_items.h"
#include "sales/delivery_notes/delivery_note_browse.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "sales/delivery_notes/item_follow_up.h"
#include "sales/delivery_notes/item_selection.h"
#include "sales/delivery_notes/note_confirmation.h"
#include "sales/delivery_notes/note_invoicing.h"
#include "sales/delivery_notes/note_opener.h"
#include "sales/delivery_notes/ordered_items.h"
#include "sales/delivery_notes/voided_note_form.h"

namespace zelvor::sales {

void export_delivery_notes(suite::Catalogue& catalogue) {
  const std::string area = "&Remitos";
  catalogue.add("REMITOS", remitos, {area, "&Remitos"});
  catalogue.add("REMITOS:FICHA", remitos_ficha);
  catalogue.add("SEGUIMIENTO:ITEMS", seguimiento_items);
  catalogue.add("REMITOS:FICHA:ANULADA", remitos_ficha_anulada);
  catalogue.add("REMITOS:FICHA:PARAM", remitos_ficha_param);
  catalogue.add("REMITOS:FACTURAR", remitos_facturar, {area, "Remitos a &facturar"});
  catalogue.add("REMITO:FACTURAR:CLIENTE", remito_facturar_cliente);
  catalogue.add("REMITOS:SELECCIONAR:ITEMS", remitos_seleccionar_items);
  catalogue.add("REMITO:CONFIRMAR", remito_confirmar);
  // The browse calls this procedure by the same text, through context.call. The compiler cannot
  // check such a name, so a change here must be made in its callers too.
  catalogue.add("CONSULTA:ITEMS:REMITIDOS", consulta_items_remitidos, {area, "Consulta de items re&mitidos"});
  catalogue.add("CONSULTA:ITEMS:REMITIDOS:POR_CLIENTE", consulta_items_remitidos_por_cliente);
  catalogue.add("CONSULTA:ITEMS:PEDIDOS", consulta_items_pedidos, {area, "Consulta de items &pedidos pendientes"});
  catalogue.add("REMITOS:DESPACHO", remitos_despacho, {area, "&Despacho de remitos"});
}

}  // namespace zelvor::sales
