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
  if (!(period_is_open() && may_invoice_customer(context_, customer_.cli) && told(card_is_valid(context_, cbt_)))) {
    return false;
  }
  save_lines_.add_surcharge_line(surcharge_);
  if (!(has_cash_period() && told(date_is_not_future(context_, cbt_)) && preview_was_seen() &&
        told(items_cover_cheque(cbt_, importe_valor_)) && amount_is_allowed())) {
    return false;
  }

  context_.trace(concat("CBT:Imp_Total: ", cbt_.imp_total, "  RECORDS(ChildList:Queue:2): ", voucher_.lines.size(),
                        " Id_Prod_Cambio:", context_.param_text("Id_Prod_Cambio")));
  save_lines_.add_exchange_line();
  if (!told(batch_is_not_invoiced(context_, cbt_))) return false;
  // A delivery note that charges for the goods may come to nothing.
  const bool may_be_zero = trim(cbt_.id_tipo_cbte) == context_.param_text("CBTE_REMITO_CARGO");
  if (!((may_be_zero || told(total_is_not_zero(context_, cbt_))) && has_type())) return false;

  save_lines_.add_discount_line();
  if (!((!voucher_.is_new() || told(within_final_consumer_limit(context_, cbt_))) && seller_is_confirmed() &&
        cash_is_paid())) {
    return false;
  }
  complete_entry();
  return entry_is_sound(context_, voucher_) && told(instalments_match_total(voucher_)) &&
         cost_centres_are_sound(context_, voucher_);
}

bool SaleChecks::told(const Verdict& verdict) { return passes(context_, form_.window, verdict); }

// The period may have been closed while the sale was being entered.
bool SaleChecks::period_is_open() { return cbtes_validarfechacierre(context_, cbt_.fecha_d) == Period::open; }

bool SaleChecks::has_cash_period() {
  if (!voucher_.is_cash() || voucher_.id_periodo_caja != 0) return true;
  form_.window.select("?TABFORMA");
  payment_.elegir_caja();
  return false;
}

bool SaleChecks::preview_was_seen() {
  if (context_.param_int("Val_Factor_Zelvor") != 1 || preview_seen_) return true;
  return beep_and_refuse(context_, "Verifique la vista previa de los items.", "Error", Icon::stop);
}

bool SaleChecks::amount_is_allowed() {
  const Decimal maximum = customer_.cli.cred_chepro;
  if (context_.param_int("Val_Imp_Max_Fact") != 1 || maximum.is_zero() || cbt_.imp_total <= maximum) return true;
  return beep_and_refuse(
      context_,
      "El importe de la factura supera el máximo permitido de $ " + maximum.to_string() + " para este Cliente",
      "ATENCION...", Icon::stop);
}

bool SaleChecks::has_type() {
  if (!cbt_.id_tipo_cbte.empty()) return true;
  form_.window.select("?TABCAB");
  form_.window.post_accepted("?ELEGIRTIPOCBTE");
  return false;
}

bool SaleChecks::seller_is_confirmed() {
  if (context_.param_on("Ignorar_Cam_Vend") || customer_.is_occasional()) return true;
  return cbt_.id_vendedor == customer_.cli.id_vendedor ||
         context_.screen.ask("Está seguro que quiere cambiar el Vendedor?", "Atención: Verifique el vendedor ",
                             Icon::question, {"Aceptar", "Cancelar"}) == 1;
}

// What the values come to must be the total in national currency, with the surcharge of the means of payment. The
// sale is saved as soon as the clerk has handed over what was missing.
bool SaleChecks::cash_is_paid() {
  if (!voucher_.is_cash() || payment_.shortfall().is_zero()) return true;
  form_.window.select("?TABFORMA");
  form_.window.post([this] {
    if (payment_.ingresar_valores(ProposedMeans::cash) && payment_.shortfall().is_zero()) form_.accept();
  });
  return false;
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
