/*
 * Fills a catalogue that pairs upper-case procedure names with the functions that carry them out,
 * so that a caller can reach a dialog through its name instead of its header. The functions need
 * not share a signature: FACT:COBRAR takes a transaction id besides the context,
 * PROD:COMPL:AGREGAR the context alone.
 */
#include "sales/voucher_dialogs/exports.h"

#include "sales/voucher_dialogs/barcode_entry.h"
#include "sales/voucher_dialogs/customer_statistics.h"
#include "sales/voucher_dialogs/delivery_forms.h"
#include "sales/voucher_dialogs/generic_breakdown.h"
#include "sales/voucher_dialogs/invoice_collection.h"
#include "sales/voucher_dialogs/item_complements.h"
#include "sales/voucher_dialogs/items_preview.h"
#include "sales/voucher_dialogs/voucher_picker.h"

namespace zelvor::sales {

void export_voucher_dialogs(suite::Catalogue& catalogue) {
  catalogue.add("CLIENTES:ESTADISTICA", clientes_estadistica);
  catalogue.add("CBTES3:SELECCIONAR", cbtes3_seleccionar);
  catalogue.add("FACT:COBRAR", fact_cobrar);
  catalogue.add("REMITO:FORMULARIOS:RPT", remito_formularios_rpt);
  catalogue.add("PROD:COMPL:AGREGAR", prod_compl_agregar);
  catalogue.add("PEDIDOS:VISTA_PREVIA_FACTURA", pedidos_vista_previa_factura);
  catalogue.add("FACT:INGRESO_COD_BARRAS", fact_ingreso_cod_barras);
  catalogue.add("DESP:INGRESO_COD_BARRAS", desp_ingreso_cod_barras);
  catalogue.add("PRODUCTOS:DESGLOSAR_GENERICOS", productos_desglosar_genericos);
}

}  // namespace zelvor::sales
