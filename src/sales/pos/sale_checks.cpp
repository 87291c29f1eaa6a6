#include "sales/pos/sale_checks.h"

#include "runtime/concat.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_forms/refusals.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/totals.h"
#include "suite/data/periods.h"
#include "suite/data/security.h"

namespace zelvor::sales {

bool SaleChecks::pass() {
  // A product may have changed while the sale was entered: what is stored goes by the products as they are now.
  products_ = amounts_.read_products_again();
  amounts_.update_amounts_now();
  // The counter tells of a refused right in a plain message, as it does when the customer is chosen.
  if (!(period_is_open() && may_invoice_customer(context_, customer_.cli, Icon::none) &&
        told(card_is_valid(context_, cbt_)))) {
    return false;
  }
  save_lines_.add_surcharge_line(surcharge_);
  if (!(passes(context_, form_.window, has_cash_period(voucher_, "?TABFORMA"), [this] { payment_.elegir_caja(); }) &&
        told(date_is_not_future(context_, cbt_)) && told(preview_was_seen(context_, preview_seen_)) &&
        told(items_cover_cheque(cbt_, importe_valor_)) &&
        told(within_customer_maximum(context_, cbt_, customer_.cli.cred_chepro)))) {
    return false;
  }

  context_.trace(concat("CBT:Imp_Total: ", cbt_.imp_total, "  RECORDS(ChildList:Queue:2): ", voucher_.lines.size(),
                        " Id_Prod_Cambio:", context_.param_text("Id_Prod_Cambio")));
  save_lines_.add_exchange_line();
  if (!told(batch_is_not_invoiced(context_, cbt_))) return false;
  // A delivery note that charges for the goods may come to nothing.
  const bool may_be_zero = trim(cbt_.id_tipo_cbte) == context_.param_text("CBTE_REMITO_CARGO");
  if (!((may_be_zero || told(total_is_not_zero(context_, cbt_))) &&
        passes(context_, form_.window, has_type(cbt_, "?TABCAB"),
               [this] { form_.window.post_accepted("?ELEGIRTIPOCBTE"); }))) {
    return false;
  }

  save_lines_.add_discount_line();
  if (!((!voucher_.is_new() || told(within_final_consumer_limit(context_, cbt_))) &&
        told(seller_is_customers(context_, cbt_, customer_.cli.id_vendedor, customer_.is_occasional())) &&
        passes(context_, form_.window, cash_is_paid(voucher_, payment_.shortfall(), "?TABFORMA"),
               [this] { pay_what_is_missing(); }))) {
    return false;
  }
  complete_entry();
  return entry_is_sound(context_, voucher_) && told(instalments_match_total(voucher_)) &&
         cost_centres_are_sound(context_, voucher_);
}

bool SaleChecks::told(const Verdict& verdict) { return passes(context_, form_.window, verdict); }

// The period may have been closed while the sale was being entered.
bool SaleChecks::period_is_open() { return cbtes_validarfechacierre(context_, cbt_.fecha_d) == Period::open; }

// What the values come to must be the total in national currency, with the surcharge of the means of payment. The
// sale is saved as soon as the clerk has handed over what was missing.
void SaleChecks::pay_what_is_missing() {
  form_.window.post([this] {
    if (payment_.ingresar_valores_to_accept(ProposedMeans::cash) && payment_.shortfall().is_zero()) form_.accept();
  });
}

void SaleChecks::complete_entry() {
  if (voucher_.entry == built_entry_) voucher_.entry.clear();
  // The lines that the checks added name products of their own.
  products_.read_missing(context_.sql, voucher_.lines);
  if (voucher_.entry.empty() && voucher_.type.genera_asiento != 0) {
    generar_asiento_factura(context_, voucher_, entry_options_(), {.kept = &entry_rules_, .products = &products_});
    built_entry_ = voucher_.entry;
  }
}

}  // namespace zelvor::sales
