#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "sales/voucher_dialogs/open_items.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// What the window does with the lines marked.
enum class SelectionResult {
  // "Remitir" or "Facturar": the delivery-note or the invoice form on them.
  delivers_or_invoices,
  // "Aprobar": marked lines are approved and the others left pending, and the window closes.
  approves,
  // "Generar Pedido": the order form on them; the window stays open when no order is stored.
  orders,
};

// Which lines are offered by their approval mark.
enum class LineMarks { any, awaiting_approval, approved };

// How a window that offers the open lines of tagged vouchers, to deliver or invoice part of them, differs between
// its callers. Pending orders use these defaults; other vouchers (quotes to approve or to order) add their own.
struct ItemSelectionOptions {
  std::string procedure = "Pedidos:Seleccionar:Items";
  std::string title = "Selección de Items a Remitir / Facturar";
  // The heading of what each line has open.
  std::string open_heading = "Cant.Orig.";
  // The vouchers whose lines are offered; those tagged when none are given.
  std::vector<int> vouchers;
  LineMarks marks = LineMarks::any;
  // Only the lines of the customer of the first voucher that offers one.
  bool first_customer_only = true;
  // Marking a line asks for the quantity to take.
  bool asks_quantity = true;
  // Products of kind "R" come marked; the colour list, the searches and the preview are offered.
  bool extras = true;
  // Scans count unit by unit, serials apart, and after a barcode pass only the lines scanned stay. Otherwise the
  // units scanned of a product are added up and spread over its lines in order, each taking what it has open before
  // the next takes any, and the lines of other products keep their marks.
  bool counts_units = true;
  SelectionResult result = SelectionResult::delivers_or_invoices;
  // Of SelectionResult::approves: writes the decision on every line listed, marked or not. A failure throws Error,
  // and the window stays open.
  std::function<void(const OpenItems& listed)> approve;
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

}  // namespace zelvor::sales
