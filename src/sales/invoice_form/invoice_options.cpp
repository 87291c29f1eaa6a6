#include "sales/invoice_form/invoice_options.h"

#include "sales/voucher_rules/voucher_state.h"

namespace zelvor::sales {

InvoiceOptions invoice_options(suite::CallingEvent event) {
  using enum InvoiceOptions::Start;
  InvoiceOptions options;
  options.procedure = "Facturas:Ficha";
  options.evento = event;
  switch (event) {
    case suite::e_Fac_Cliente:
      options.start = given_customer;
      break;
    case suite::e_Fac_Remitos_Form:
      options.start = picked_customer;
      break;
    case suite::e_Fac_Cheque:
      options.start = rejected_cheque;
      options.invoices_rejected_cheque = true;
      break;
    case e_Fac_Consumidor_Final:
      options.start = final_consumer;
      options.counter_sale = true;
      break;
    case suite::e_Ped_Facturar:
      options.start = tagged_vouchers;
      options.keeps_source_currency = true;
      break;
    case suite::e_Items_Seleccionados:
      options.start = selected_lines;
      options.keeps_source_currency = true;
      break;
    case e_Fac_Dif_Cambio:
      options.reissues_for_exchange_difference = true;
      break;
    case e_Fac_Recalcular:
      options.recalculates_on_opening = true;
      break;
    case suite::e_Fac_Asiento:
      options.regenerates_entry = true;
      break;
    case suite::e_Ingreso_Valores:
      options.saves_once_paid = true;
      break;
    default:
      options.follows_approval = event == e_Fac_Aprobada;
      break;
  }
  return options;
}

}  // namespace zelvor::sales
