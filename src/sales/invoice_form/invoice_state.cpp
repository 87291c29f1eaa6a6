#include "sales/invoice_form/invoice_state.h"

#include <utility>

#include "runtime/concat.h"
#include "sales/voucher_rules/perceptions.h"
#include "sales/voucher_rules/totals.h"
#include "tables/cbtes_cond_pago.h"

namespace zelvor::sales {

InvoiceState::InvoiceState(ProcedureWindow& form)
    : form(form),
      context(form.context),
      window(form.window),
      evento(std::exchange(form.context.handover.evento, e_Ninguno)) {
  form.remember("Loc:NoRecalcularItems", no_recalcular_items);
}

const Iva& InvoiceState::iva() {
  if (iva_.id_iva != cbt.id_iva) iva_ = context.sql.find<Iva>(cbt.id_iva).value_or(Iva{.id_iva = cbt.id_iva});
  return iva_;
}

void InvoiceState::calcular_totales() {
  apply_totals(voucher, {.charges_vat = iva().iva_suma != 0, .keep_line_vat = no_recalcular_items});
  if (voucher.type.flag_items_req != 0) warn_of_line_limit();
}

void InvoiceState::calcular_percepciones() {
  const PerceptionOptions options{.keep_line_vat = no_recalcular_items, .keep_rows = no_recalcular_retencion};
  for (const std::string& warning : sales::calcular_percepciones(context, voucher, options)) {
    context.screen.message(warning);
  }
  if (!no_recalcular_retencion) accept_perceptions();
  if (voucher.type.flag_items_req != 0) warn_of_line_limit();
}

void InvoiceState::update_amounts() {
  calcular_totales();
  if (!no_recalcular_retencion && perceptions_basis_ != perceptions_basis()) calcular_percepciones();
}

InvoiceState::PerceptionsBasis InvoiceState::perceptions_basis() const {
  return {cbt.id_cliente, cbt.id_tipo_cbte, cbt.fecha_d, cbt.cotizacion, voucher.amounts.after_discounts};
}

bool InvoiceState::warn_of_line_limit() {
  if (!at_line_limit(voucher) || std::exchange(aviso_limite, true)) return false;
  context.screen.beep();
  context.screen.message("Ha llegado al límite máximo de lineas en el comprobante.", "Error", Icon::warning);
  return true;
}

void InvoiceState::trace(std::string_view embed, std::string_view text) {
  context.trace(concat("APP: ZELVOR.APP. Proc: Facturas:Ficha. Embed: ", embed, ". ", text));
}

void InvoiceState::fill_due_date() {
  if (!cbt.fecha_venc_d.empty() || cbt.id_cond_pago == 0 || form.is_viewing()) return;
  const auto condition = context.sql.find<CbtesCondPago>(cbt.id_cond_pago);
  if (!condition) return;
  plan.fecha_primer_venc = cbt.fecha_venc_d = cbt.fecha_d + condition->dias;
  plan.venc_cada = InstalmentPlan::default_interval;
}

ui::Control InvoiceState::bonus_entry(std::string name) {
  return discount_entry(std::move(name), "% Bonificación:", &Cbtes::porc_bonificacion,
                        "Atención: Porcentaje de Bonificación no autorizado.")
      .enabled_when([this] { return !bonus_is_fixed; });
}

ui::Control InvoiceState::special_discount_entry(std::string name) {
  return discount_entry(std::move(name), "% Desc. Especial:", &Cbtes::porc_descespecial,
                        "Atención: Porcentaje de Descuento no autorizado.");
}

ui::Control InvoiceState::discount_entry(std::string name, std::string label, Percent Cbtes::*percent,
                                         std::string refusal) {
  return Entry{std::move(name), std::move(label), cbt.*percent, "n-6.2"}.on_accepted([=, this] {
    // What a stored voucher was granted stays granted.
    const bool unauthorised =
        cbt.*percent > context.param("Tope_Porc_Bon_Fac").decimal() && cbt.*percent != cbt_cargado.*percent;
    if (window.accepting_all() && !unauthorised) return;
    if (unauthorised) {
      cbt.*percent = 0;
      context.screen.message(refusal, "Bonificación invalida", Icon::stop);
      // The total is no longer the one that the user accepted.
      if (window.accepting_all()) window.refuse();
    }
    calcular_percepciones();
  });
}

}  // namespace zelvor::sales
