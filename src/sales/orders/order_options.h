#pragma once

#include "sales/voucher_forms/form_options.h"

namespace zelvor::sales {

// How the order's form was opened.
struct OrderOptions : FormOptions {
  // The lines come from the vouchers of tag set 300.
  bool from_tagged = false;
  // The lines come from the quote lines that were selected.
  bool from_quote_lines = false;
  // The stored order is a copy that the caller made, numbered as it is saved.
  bool is_copy = false;
  // ... and it replaces the order it was made from.
  bool replaces = false;
  // Entering a payment value saves the order.
  bool saves_once_paid = false;
};

inline OrderOptions order_options(suite::CallingEvent evento) {
  OrderOptions options;
  options.procedure = "Pedidos:Ficha";
  options.from_tagged = evento == suite::e_Ped_Facturar;
  options.from_quote_lines = evento == suite::e_Presup_Pedido;
  options.is_copy = evento == suite::e_Ped_Copiar || evento == suite::e_Ped_Reemplazar;
  options.replaces = evento == suite::e_Ped_Reemplazar;
  options.saves_once_paid = evento == suite::e_Ingreso_Valores;
  // The goods go to the branch's own address, and with its carrier.
  options.branch = {.asks_twice = true, .carrier_address = false, .takes_carrier = true};
  options.asks_to_replace_email = true;
  // An order's amounts leave its lines' start dates alone: the save gives an empty one the order's date.
  options.line_period = suite::LinePeriod::kept;
  // Each of a line's amounts is stored before the next is worked out from it.
  options.line_vat = suite::LineVat::on_stored_net;
  // The order shows the statistics itself, on "Ped_Usar_Estadis".
  options.statistics_parameter.clear();
  // A line may bring another product, which the order adds at the price typed for it.
  options.adds_accompanying_product = true;
  return options;
}

}  // namespace zelvor::sales
