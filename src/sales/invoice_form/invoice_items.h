#pragma once

#include "sales/invoice_form/invoice_sources.h"
#include "sales/voucher_forms/item_entry.h"
#include "tables/prod_listas_precios.h"

namespace zelvor::sales {

// The tab "Detalle" of the invoice form, and every way in which the voucher gets its lines. Each operation leaves
// the totals current.
class InvoiceItems {
 public:
  explicit InvoiceItems(InvoiceState& state);

  // The tab "?GDETALLE", with the list "?ITEMS" and the button "?AGREGAR".
  ui::Control tab();
  // What "?AGREGAR" does: a line through the item form.
  void add_line() { entry_.add(); }
  // Once the controls exist and a stored voucher is loaded, before a new one gets its lines. A form that only shows
  // its voucher is read-only by then, except for "?VISTAPREVIAITEMS".
  void init();

  // Both fill the header and the lines of a new voucher. False keeps the form from opening.

  // From the tagged vouchers.
  bool armar_cola() { return sales::armar_cola(state_, entry_.asigno_lote); }
  // From the lines that an item-selection window handed over, if any, with their generic products broken down.
  bool armar_cola_seleccion() { return sales::armar_cola_seleccion(state_); }

  // Turns the coupons among the payment values into discount lines, as the save does first; nothing where there are
  // none or they have been turned. False when they are refused, which it has said.
  bool apply_coupons();

 private:
  ui::Control price_terms();
  ui::Control line_buttons();
  ui::Control advanced_options();
  ui::Control line_button(std::string name, std::string label, ui::Handler action);

  void take_quick_quantity();
  void preview();
  void recalcular_precios();

  ItemEntry::Hooks entry_hooks();

  InvoiceState& state_;
  Context& context_;
  ItemGrid grid_;
  ItemEntry entry_;
  ProdListasPrecios price_list_;
  bool items_avanzado_ = false;
  Fixed<11, 2> quick_quantity_;
};

}  // namespace zelvor::sales
