/*
 * Lays out the tab "Otros" and stores the quality state that is typed there through its own SQL
 * step, started by the button.
 */
#include "sales/invoice_form/invoice_repairs.h"

#include "sales/voucher_rules/voucher_state.h"

namespace zelvor::sales {

ui::Control InvoiceRepairs::tab() {
  Cbtes& cbt = state_.cbt;
  // Read through the state at each call, so the group follows the voucher and not the moment at
  // which the tab was built.
  const auto is_stored = [this] { return !state_.voucher.is_new(); };
  return Tab{
      "Otros",
      Group{"Autorización", Row{Display{"?CBT:NRO_AUTO_TRIB", "CAE / CAI:", cbt.nro_auto_trib},
                                Display{"?CBT:CAI_VENCE_D", "Vencimiento:", cbt.cai_vence}, Stretch{}}},
      state_repairs_(),
      Group{"Control de Calidad", Row{Entry{"?LOC:FLAG_QA", "Estado Flag QA:", flag_qa_}.upper_case().width(3),
                                      Button{"?BUTTON63", "Cambiar Estado QA", [this] { change_quality_state(); }},
                                      Label{"Estados posibles:     A - Aprobado / R - Rechazado"}.stretch()}}
          .enabled_when(is_stored),
      Stretch{}}
      .named("?TABOTROS");
}

void InvoiceRepairs::change_quality_state() {
  // False ends the method without the success message.
  if (!set_quality_state(context_.sql, state_.cbt.id_trans, flag_qa_)) return;
  context_.screen.message("Proceso exitoso", "Cambio de Estado QA");
}

}  // namespace zelvor::sales
