#pragma once

#include <string>
#include <vector>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/item_entry.h"
#include "sales/voucher_forms/sellers_grid.h"
#include "sales/voucher_forms/voucher_type.h"
#include "tables/cbtes_estados.h"
#include "tables/dep_fisicos.h"
#include "tables/dep_logicos.h"
#include "tables/proveedores.h"

// What the delivery-note form shares with the forms made like it, such as the billing order's.
namespace zelvor::sales {

// How such a form was opened.
struct NoteFormOptions : FormOptions {
  // The lines come from the orders of tag set 300.
  bool from_tagged_orders = false;
  // The lines come from the order lines chosen in the selection window.
  bool from_selected_lines = false;
  // Prices and discounts are typed into the lines; a billing order's come from its orders as they stand.
  bool prices_typed = true;
};

// The options of the form of that procedure: it takes its sole type, its branch brings the carrier, and the orders
// bring the lines when the event says so.
NoteFormOptions note_form_options(Context& context, std::string procedure, CallingEvent evento);

// The records that the delivery tab's look-ups show, and the names of their buttons.
struct DeliveryLookups {
  std::string carrier_button;
  std::string physical_button;
  std::string logical_button;
  Proveedores carrier;
  DepFisicos physical;
  DepLogicos logical;
};

// "&2) Datos de Entrega": carrier, with `vehicle` after it, the estimated delivery, declared value, who receives,
// the warehouses and the address.
ui::Control delivery_tab(ProcedureWindow& form, Cbtes& cbt, DeliveryLookups& lookups,
                         std::vector<ui::Control> vehicle = {});

// "&3) Observaciones": the two particular-data notes, whose prompts the company may name, `more`, and the observation.
ui::Control observations_tab(suite::Context& context, Cbtes& cbt, std::vector<ui::Control> more = {});

// The row of parts that such a form declares over its one voucher. The form declares its options before it, and
// says which types fit it; a form left without a type closes.
struct NoteFormParts {
  NoteFormParts(ProcedureWindow& form, const NoteFormOptions& options,
                std::function<std::optional<Condition>()> fitting_types);

  // "Transacción:", "Estado:" and the type, above the customer's group.
  ui::Control transaction_band();
  // A new voucher starts from what its caller primed in the CBTES buffer, unless that is a stored voucher; one to
  // change or view is loaded from it, and any other request views. False, after telling the user, when it cannot be
  // read.
  bool prime();
  // After every event: the customer's group follows the voucher, and the state's description its state.
  void follow();
  // A button for the selected line, enabled while there is one.
  ui::Control line_button(std::string name, std::string label, ui::Handler action);
  // The quantity that replaces the selected line's when it is typed.
  ui::Control quantity_field(std::string label);
  // Else the clerk is told, at the lines.
  bool has_a_product();

  ProcedureWindow& form;
  Voucher voucher;
  Cbtes& cbt = voucher.cbt;
  // The header as it was loaded.
  Cbtes stored;
  CbtesEstados standing;
  VoucherAmounts amounts{form.context, voucher, AmountRules::of_delivery_note()};
  VoucherCustomer customer;
  VoucherType type;
  CustomerFields customer_fields;
  ItemGrid grid;
  ItemEntry entry;
  SellersGrid sellers{form.context, voucher};
  Fixed<11, 2> quick_quantity;
  // The transaction id shown while a new voucher is entered.
  int provisional_id = 0;
};

}  // namespace zelvor::sales
