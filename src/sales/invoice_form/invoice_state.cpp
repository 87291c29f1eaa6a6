#include "sales/invoice_form/invoice_state.h"

#include <utility>

#include "runtime/concat.h"
#include "tables/cbtes_cond_pago.h"

namespace zelvor::sales {

InvoiceState::InvoiceState(ProcedureWindow& form)
    : form(form),
      context(form.context),
      window(form.window),
      options(invoice_options(std::exchange(form.context.handover.evento, e_Ninguno))) {
  form.remember("Loc:NoRecalcularItems", amounts.no_recalcular_items);
}

void InvoiceState::trace(std::string_view embed, std::string_view text) { trace_step(context, options, embed, text); }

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
    amounts.calcular_percepciones();
  });
}

}  // namespace zelvor::sales
