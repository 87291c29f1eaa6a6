/*
 * Turns a calling event into the options of the invoice form. A table chooses how a new invoice
 * gets its customer and lines, and separate comparisons set the flags, so one event can do both:
 * e_Fac_Cheque picks the start rejected_cheque and also sets invoices_rejected_cheque.
 */
#include "sales/invoice_form/invoice_options.h"

#include <map>

#include "sales/voucher_rules/voucher_state.h"

namespace zelvor::sales {

InvoiceOptions invoice_options(suite::CallingEvent event) {
  using enum InvoiceOptions::Start;
  using namespace suite;
  static const std::map<CallingEvent, InvoiceOptions::Start> starts{
      {e_Fac_Cliente, given_customer},   {e_Fac_Remitos_Form, picked_customer},
      {e_Fac_Cheque, rejected_cheque},   {e_Fac_Consumidor_Final, final_consumer},
      {e_Ped_Facturar, tagged_vouchers}, {e_Items_Seleccionados, selected_lines},
  };

  InvoiceOptions options;
  options.procedure = "Facturas:Ficha";
  options.evento = event;
  // An event outside the table keeps Start::blank; e_Fac_Recalcular, for one, sets just its flag.
  if (const auto start = starts.find(event); start != starts.end()) options.start = start->second;
  options.counter_sale = event == e_Fac_Consumidor_Final;
  options.keeps_source_currency = event == e_Ped_Facturar || event == e_Items_Seleccionados;
  options.reissues_for_exchange_difference = event == e_Fac_Dif_Cambio;
  options.invoices_rejected_cheque = event == e_Fac_Cheque;
  options.recalculates_on_opening = event == e_Fac_Recalcular;
  options.regenerates_entry = event == e_Fac_Asiento;
  options.saves_once_paid = event == e_Ingreso_Valores;
  options.follows_approval = event == e_Fac_Aprobada;
  return options;
}

}  // namespace zelvor::sales
