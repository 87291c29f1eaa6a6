/*
 * Prepares the voucher in two steps before the user works on it. prime() checks whether the
 * request is allowed and fills the shared voucher, blank or stored; start() relies on that and
 * settles customer, voucher type, lines and payments according to the options. Each step answers
 * false when it is refused or cancelled, and that answer goes straight up to the caller. Work that
 * needs the opening to be over, such as the item form, is posted to the window.
 */
#include "sales/invoice_form/invoice_opening.h"

#include "runtime/concat.h"
#include "sales/frame/refusal.h"
#include "sales/invoice_form/exchange_difference.h"
#include "sales/voucher_forms/batch_guard.h"
#include "sales/voucher_forms/customer_branch.h"
#include "sales/voucher_forms/customer_terms.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_forms/voucher_opening.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/security.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {

// The batch check stands before the request is looked at, so it holds for viewing too. Any request
// other than insert, change or delete is turned into a view, and written back so that later tests
// of the form's request agree.
bool InvoiceOpening::prime() {
  state_.trace("Init(6)", "Ingreso a Procedimiento");
  state_.trace("Init(6)",
               concat("Loc:Evento: ", state_.options.evento, " Glo:Id_Cliente: ", context_.handover.id_cliente));
  if (refuse_during_batch(context_)) return false;
  switch (state_.form.request) {
    case InsertRecord:
      return prime_new();
    case ChangeRecord:
      return load_stored() && may_change();
    case DeleteRecord:
      return beep_and_refuse(context_, "Un comprobante no se puede borrar: debe anularlo.", "Atención");
    default:
      state_.form.request = ViewRecord;
      return load_stored();
  }
}

// With Val_cbtes_pend at 0 or less the check for pending vouchers is off. The buffer is emptied as
// it is read, whether its header is used or, having an id, is dropped.
bool InvoiceOpening::prime_new() {
  const int days = context_.param_int("Val_cbtes_pend");
  if (days > 0 && usuarios_cbtes_pendientes(context_, days)) {
    return beep_and_refuse(context_,
                           concat("Tiene comprobantes pendientes anteriores a ", days,
                                  " día/s. Debe cancelarlos o anularlos antes de continuar."),
                           "ATENCION", Icon::stop);
  }

  // A caller may have filled in part of the header. A stored voucher left in the buffer is no such thing.
  if (const Cbtes primed = std::exchange(context_.record<Cbtes>(), {}); primed.id_trans == 0) cbt_ = primed;
  // These steps follow the copy of the caller's header, which would otherwise overwrite them. The
  // type is cleared even if the caller gave one, as it is chosen later together with the
  // customer's terms.
  cbt_.id_tipo_cbte.clear();
  transitions::open_for_typing(cbt_);
  take_new_voucher_terms(context_, cbt_);
  return true;
}

bool InvoiceOpening::load_stored() {
  if (!load_stored_voucher(context_, context_.record<Cbtes>().id_trans, state_.customer, state_.amounts, state_.plan)) {
    return false;
  }
  // Taken right after loading, so it keeps the header as stored while start() and the user change
  // cbt_.
  state_.cbt_cargado = cbt_;
  return true;
}

// Needs the loaded voucher, since the period check goes by its header; prime() therefore loads
// first.
bool InvoiceOpening::may_change() {
  if (!context_.has_right(right_change_invoice))
    return beep_and_refuse(context_, "Acceso Denegado", "Error", Icon::stop);
  return may_change_in_period(context_, cbt_);
}

// A viewed voucher is only admitted and nothing in it is filled in. For a new one whose customer
// is already known, customer_.go_on() runs unless a control has the focus, so a start that has
// placed the user somewhere is not disturbed.
bool InvoiceOpening::start() {
  if (state_.form.is_viewing()) return state_.customer.admit();
  if (!(state_.is_inserting() ? start_new() : start_change())) return false;
  state_.fill_due_date();
  if (state_.is_inserting() && cbt_.id_cliente != 0 && !state_.window.focus()) customer_.go_on();
  return true;
}

bool InvoiceOpening::start_new() {
  using enum InvoiceOptions::Start;
  switch (state_.options.start) {
    case given_customer:
      return for_given_customer();
    case picked_customer:
      return for_picked_customer();
    case rejected_cheque:
      return for_rejected_cheque();
    case final_consumer:
      return for_final_consumer();
    case tagged_vouchers:
      return from_tagged_vouchers();
    case selected_lines:
      return from_selected_lines();
    case blank:
      return true;
  }
  return true;
}

// Without a customer, or with one refused for debt, the user chooses and the customer fields stay
// open. Otherwise they are locked. The bonus is reset before the customer's terms are taken, so
// one primed by the caller does not remain; the collector is read afterwards, from the customer
// those terms belong to.
bool InvoiceOpening::for_given_customer() {
  const int id_cliente = context_.handover.id_cliente;
  if (id_cliente == 0 || refuse_as_debtor(id_cliente)) return ask_for_customer();
  cbt_.porc_bonificacion = 0;
  state_.customer.take_opening_terms(id_cliente);
  cbt_.id_cobrador = state_.customer.cli.id_cobrador;
  customer_.lock();
  state_.window["?CBT:ID_CLIENTE"].disable();
  state_.window["?ELEGIRCLIENTE"].disable();
  return admit_and_choose_type();
}

bool InvoiceOpening::for_picked_customer() {
  context_.trace("e_Facturar");
  if (!customer_.elegir_cli()) return false;
  state_.customer.take_opening_terms(cbt_.id_cliente);
  clear_placeholder_name(cbt_);
  return type_.elegir_tipo_cbte(VoucherType::Terms::of_customer);
}

// A cheque already on the voucher is not asked for again. In that case, and when no cheque is
// picked, drawer is 0 and the user picks the customer as usual.
bool InvoiceOpening::for_rejected_cheque() {
  const int drawer = cbt_.id_valor == 0 ? header_.elegir_valor_cheque() : 0;
  context_.trace(concat("Pasa do elegir valor ", drawer));
  if (drawer == 0) return for_picked_customer();
  if (refuse_as_debtor(drawer)) return ask_for_customer();
  state_.customer.take_opening_terms(drawer);
  return admit_and_choose_type();
}

// True means refused, the reverse of the other steps, where true means go on. The id is remembered
// in state_.customer for later checks.
bool InvoiceOpening::refuse_as_debtor(int id_cliente) {
  if (!refuse_for_overdue_debt(context_, id_cliente)) return false;
  state_.customer.refused_customer = id_cliente;
  return true;
}

bool InvoiceOpening::ask_for_customer() { return customer_.elegir_cli() && type_.elegir_tipo_cbte(); }

bool InvoiceOpening::admit_and_choose_type() { return state_.customer.admit() && type_.elegir_tipo_cbte(); }

// The customer comes from a parameter, and 0 there refuses the opening. The sale falls due on its
// own date. The seller's pick list, if the parameter asks for it, is posted before the item form
// so that it comes first.
bool InvoiceOpening::for_final_consumer() {
  const int id_cliente = context_.param_int("Id_Cliente_CF");
  if (id_cliente == 0) {
    return beep_and_refuse(context_, "Debe configurar el parametro de código de cliente consumidor final.", "Error");
  }
  cbt_.fecha_venc_d = cbt_.fecha_d;
  state_.customer.take_opening_terms(id_cliente);
  take_customer_warehouses(context_, cbt_, state_.customer.cli);
  if (!admit_and_choose_type()) return false;

  ui::Window& window = state_.window;
  window["?GCABECERA2"].disable();
  window.select("?ITEMS");
  if (context_.param_int("Zlvs_CF_Vend") == 1) window.post_accepted("?BVEND");
  window.post([this] { items_.add_line(); });
  return true;
}

// A cash sale takes over what was already paid on its first source.
bool InvoiceOpening::from_tagged_vouchers() {
  if (!items_.armar_cola()) return false;
  // A customer who was refused is left for the user to choose again.
  if (cbt_.id_cliente != 0 && !admit_and_choose_type()) return false;
  Voucher& voucher = state_.voucher;
  context_.trace(concat("Loc:Id_trans_Orig_Valor dentro del evento pedido facturar: ", state_.id_trans_orig_valor,
                        " CBT:Id_Cond_Pago: ", cbt_.id_cond_pago));
  // Tested after the type has been chosen, so that it sees the voucher's final terms. An id of 0
  // means there is no source to take payments from. The loaded values replace those in the
  // voucher, and their accounts are filled afterwards because they are needed for it.
  if (!voucher.is_cash() || state_.id_trans_orig_valor == 0) return true;
  context_.trace(concat("Loc:Id_trans_Orig_Valor luego de elegir caja: ", state_.id_trans_orig_valor));
  voucher.values = valores_cargar(context_.sql, state_.id_trans_orig_valor);
  if (context_.param_int("ValCargCtasCont") == 1) valores_cargarctascont(context_.sql, voucher.values);
  return true;
}

bool InvoiceOpening::from_selected_lines() {
  if (!items_.armar_cola_seleccion()) return false;
  // Without lines, and without a customer from the caller, the form opens empty.
  if (cbt_.id_cliente == 0) return true;
  // Reads the customer again only if the record held is another's; the branch and the admission
  // that follow need the right one.
  if (state_.customer.cli.id_cliente != cbt_.id_cliente)
    state_.customer.cli = context_.sql.find_or_blank<Clientes>(cbt_.id_cliente);
  elegir_sucursal_cliente(context_, cbt_);
  return admit_and_choose_type();
}

// imprimir is first set from the voucher type and may then be turned off for a regenerated entry,
// so the order matters. A reissue returns before the other options are looked at. Recalculation is
// posted ahead of the entry, so that with both options the entry is made from the new amounts.
bool InvoiceOpening::start_change() {
  if (!state_.customer.admit()) return false;
  state_.imprimir = suite::words_of(state_.voucher.type).prints_on_save;
  if (state_.options.reissues_for_exchange_difference) return reissue_as_exchange_difference();

  state_.amounts.calcular_totales();
  if (state_.options.recalculates_on_opening) state_.window.post(steps_.recalculate);
  if (state_.options.regenerates_entry) {
    state_.imprimir = false;
    state_.window.select("?GASIENTO");
    state_.window.post(steps_.regenerate_entry_and_save);
  }
  return true;
}

// Type and number are cleared so the voucher is issued as another one, and the current VAT rates
// are taken before the type is chosen. Cancelling that choice ends the opening. The lines are
// rebuilt after it, and the totals come last because they depend on them.
bool InvoiceOpening::reissue_as_exchange_difference() {
  type_.clear();
  cbt_.comprobante_nro = 0;
  take_current_vat_rates(context_, cbt_);
  if (!type_.elegir_tipo_cbte()) return false;
  rebuild_as_exchange_difference(state_);
  state_.amounts.calcular_totales();
  return true;
}

}  // namespace zelvor::sales
