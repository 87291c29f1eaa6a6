#pragma once

#include <set>
#include <string>

#include "suite/data/context.h"

namespace zelvor::sales {

// How a window that offers the open lines of tagged vouchers, to deliver or invoice part of them, differs between
// its callers. Pending orders use these defaults; other vouchers (quotes to approve or to order) add their own.
struct ItemSelectionOptions {
  std::string procedure = "Pedidos:Seleccionar:Items";
  std::string title = "Selección de Items a Remitir / Facturar";
  // Only the lines of the customer of the first voucher that offers one.
  bool first_customer_only = true;
  // Marking a line asks for the quantity to take.
  bool asks_quantity = true;
  // Products of kind "R" come marked; the colour list, the searches and the preview are offered.
  bool extras = true;
  // After a barcode pass only the lines scanned stay.
  bool keeps_only_scanned = true;
};

// What became of a selection: the voucher saved from the lines chosen, none when the user gave up, and the vouchers
// whose lines went into it.
struct ItemSelectionOutcome {
  int id_trans = 0;
  std::set<int> sources;
  bool saved() const { return id_trans != 0; }
};

// Offers the open lines of the vouchers in tagged_vouchers(), and opens the delivery-note or the invoice form on the
// lines chosen, with e_Items_Seleccionados.
ItemSelectionOutcome select_items(suite::Context& context, const ItemSelectionOptions& options = {});

// PEDIDOS:SELECCIONAR:ITEMS. After a voucher is saved from the lines it answers RequestCompleted, and GQ:DETALLE
// holds one row for each voucher drawn on, with only its transaction.
void pedidos_seleccionar_items(suite::Context& context);

}  // namespace zelvor::sales
