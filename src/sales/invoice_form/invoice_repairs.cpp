#include "sales/invoice_form/invoice_repairs.h"

#include "sales/voucher_rules/voucher_state.h"

namespace zelvor::sales {

ui::Control InvoiceRepairs::tab() {
  Cbtes& cbt = state_.cbt;
  const auto is_stored = [this] { return !state_.voucher.is_new(); };
  return Tab{
      "Otros",
      Group{"Autorización", Row{Display{"?CBT:NRO_AUTO_TRIB", "CAE / CAI:", cbt.nro_auto_trib},
                                Display{"?CBT:CAI_VENCE_D", "Vencimiento:", cbt.cai_vence}, Stretch{}}},
      Group{"Estado del Comprobante",
            Row{Button{"?DESANULAR", "Des-Anular", [this] { unvoid(); }}.width(24),
                Label{"(Vuelve el Cbte. a Estado Pendiente)"}.stretch()},
            Row{Button{"?VALIDARESTADO", "Chequear Estado Actual", [this] { check_state(); }}.width(24),
                Label{"(Chequea y arregla los movimientos, llevandolos al estado actual del Cbte.)"}.stretch()}}
          .enabled_when(is_stored),
      Group{"Control de Calidad", Row{Entry{"?LOC:FLAG_QA", "Estado Flag QA:", flag_qa_}.upper_case().width(3),
                                      Button{"?BUTTON63", "Cambiar Estado QA", [this] { change_quality_state(); }},
                                      Label{"Estados posibles:     A - Aprobado / R - Rechazado"}.stretch()}}
          .enabled_when(is_stored),
      Stretch{}}
      .named("?TABOTROS");
}

void InvoiceRepairs::unvoid() {
  if (!unvoid_voucher(context_, state_.voucher)) return;
  state_.window.post(recalculate_);
  context_.screen.message("Proceso exitoso", "Des-anulación");
}

void InvoiceRepairs::check_state() {
  if (check_voucher_state(context_, state_.voucher)) context_.screen.message("Proceso exitoso", "Des-anulación");
}

void InvoiceRepairs::change_quality_state() {
  if (!set_quality_state(context_.sql, state_.cbt.id_trans, flag_qa_)) return;
  context_.screen.message("Proceso exitoso", "Cambio de Estado QA");
}

}  // namespace zelvor::sales
