#include "sales/invoice_form/invoice_checks.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_forms/refusals.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/totals.h"
#include "suite/data/currencies.h"
#include "suite/data/periods.h"
#include "suite/data/products.h"
#include "suite/data/validation.h"

namespace zelvor::sales {
bool InvoiceChecks::pass() {
  state_.fill_due_date();
  // A stored voucher or its sources may hold a rate that no longer passes.
  cbt_.cotizacion = checked_rate(context_, cbt_.id_moneda, cbt_.cotizacion);
  // A product may have changed while the voucher was entered: what is stored goes by the products as they are now.
  products_ = state_.amounts.read_products_again();
  const LineProducts& products = products_;
  state_.amounts.update_amounts();
  if (cbtes_validarfechacierre(context_, cbt_.fecha_d) == Period::closed) return false;

  if (!(products_allow_type(products) && told(credit_note_has_reason(voucher_, context_.param_int("NC_Obs_Req"))) &&
        items_.apply_coupons() && told(stock_suffices(context_, voucher_, products)) &&
        told(prices_cover_cost(context_, voucher_, products)) && told(email_is_valid(cbt_)) &&
        may_invoice_customer(context_, state_.customer.cli) && told(card_is_valid(context_, cbt_)))) {
    return false;
  }

  save_lines_.add_surcharge_line(state_.imp_recargo);
  // The maximum is taken when a customer is chosen, so it does not keep a stored voucher from being corrected.
  if (!(passes(context_, state_.window, has_cash_period(voucher_, "?TABFORMA"), [this] { payment_.elegir_caja(); }) &&
        told(date_is_not_future(context_, cbt_)) && told(preview_was_seen(context_, state_.vista_previa)) &&
        told(items_cover_cheque(cbt_, state_.importe_valor)) &&
        told(within_customer_maximum(context_, cbt_, state_.customer.cli.cred_chepro,
                                     {.stored_customer = state_.cbt_cargado.id_cliente})))) {
    return false;
  }

  context_.trace(concat("CBT:Imp_Total: ", cbt_.imp_total, " Items: ", voucher_.lines.size(),
                        " Id_Prod_Cambio: ", context_.param_text("Id_Prod_Cambio")));
  save_lines_.add_exchange_line();
  if (!told(batch_is_not_invoiced(context_, cbt_))) return false;
  confirm_due_date();
  if (!(told(total_is_not_zero(context_, cbt_)) &&
        passes(context_, state_.window, has_type(cbt_, "?GCABECERA"),
               [this] { state_.window.post([this] { type_.choose_or_leave(); }); }))) {
    return false;
  }

  save_lines_.add_discount_line();
  if (!((!state_.is_inserting() || told(within_final_consumer_limit(context_, cbt_))) &&
        told(seller_is_customers(context_, cbt_, state_.customer.cli.id_vendedor, state_.has_occasional_customer())) &&
        passes(context_, state_.window, cash_is_paid(voucher_, payment_.shortfall(), "?LISTVALORES"),
               [this] { pay_what_is_missing(); }))) {
    return false;
  }

  complete_entry_and_instalments();
  return entry_is_sound(context_, voucher_) && told(instalments_match_total(voucher_)) &&
         cost_centres_are_sound(context_, voucher_);
}

bool InvoiceChecks::told(const Verdict& verdict) { return passes(context_, state_.window, verdict); }

// The clerk may then choose another type, even where the company does not allow that.
bool InvoiceChecks::products_allow_type(const LineProducts& products) {
  const Verdict verdict = sales::products_allow_type(voucher_, products);
  if (verdict) type_.unlock();
  return told(verdict);
}

void InvoiceChecks::confirm_due_date() {
  if (cbt_.fecha_venc_d >= cbt_.fecha_d) return;
  if (context_.screen.confirm("La fecha de vencimiento es menor a la fecha del comprobante.|¿Es correcto?", "Atención",
                              Icon::warning, false)) {
    return;
  }
  if (state_.plan.fecha_primer_venc == cbt_.fecha_venc_d) state_.plan.fecha_primer_venc = cbt_.fecha_d;
  cbt_.fecha_venc_d = cbt_.fecha_d;
}

void InvoiceChecks::pay_what_is_missing() {
  context_.trace(concat("Loc:Importe_Valores: ", valores_totalizar(voucher_.values),
                        " ROUND(CBT:Imp_Total * CBT:Cotizacion,.01):", national_total(voucher_)));
  state_.window.post([this] { payment_.ingresar_valores(ProposedMeans::cash); });
}

// What an earlier attempt built and the user has not touched is built again, since the voucher may have changed.
void InvoiceChecks::complete_entry_and_instalments() {
  if (voucher_.entry == built_entry_) voucher_.entry.clear();
  // The lines that the save adds name products of their own.
  products_.read_missing(context_.sql, voucher_.lines);
  if (voucher_.entry.empty() && voucher_.type.genera_asiento != 0) {
    generar_asiento_factura(context_, voucher_, {.keep_line_vat = state_.amounts.no_recalcular_items},
                            {.kept = &state_.entry_rules, .products = &products_});
    built_entry_ = voucher_.entry;
  }

  if (voucher_.instalments == built_instalments_) voucher_.instalments.clear();
  if (voucher_.instalments.empty() && !voucher_.is_cash()) {
    instalments_.calcular_cuotas();
    built_instalments_ = voucher_.instalments;
  }
}

}  // namespace zelvor::sales
