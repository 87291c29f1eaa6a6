#include "sales/voucher_forms/voucher_ending.h"

#include <utility>

#include "runtime/concat.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {

VoucherEnding::VoucherEnding(ProcedureWindow& form, Voucher& voucher, VoucherAmounts& amounts,
                             InstalmentsGrid& instalments, CashPayment& payment, bool& imprimir, EndingSteps steps,
                             EndingOptions options)
    : form_(form),
      context_(form.context),
      voucher_(voucher),
      amounts_(amounts),
      instalments_(instalments),
      payment_(payment),
      imprimir_(imprimir),
      steps_(std::move(steps)),
      options_(std::move(options)) {}

void VoucherEnding::generar_asiento() {
  amounts_.update_amounts();
  generar_asiento_factura(context_, voucher_, steps_.entry_options(), {.kept = &steps_.kept_entry_rules()});
}

void VoucherEnding::recalculate() {
  // Neither sale turns "Calcular Importes" off: the button works the amounts out in any case.
  amounts_.update_amounts_now();
  steps_.fill_due_date();
  if (!voucher_.is_cash()) instalments_.calcular_cuotas();
  generar_asiento();
}

bool VoucherEnding::has_something_to_sell() {
  amounts_.update_amounts();
  if (voucher_.cbt.imp_total > 0) return true;
  context_.screen.message("Debe ingresar primero el item a facturar", "ATENCION: Importe Inválido", Icon::stop);
  return false;
}

void VoucherEnding::accept_in_cash() {
  if (options_.counter) {
    if (!has_something_to_sell()) return;
    form_.window.select(options_.values_control);
    if (payment_.shortfall() > 0 && !payment_.ingresar_valores_to_accept(ProposedMeans::cash)) return;
  } else {
    form_.window.select(options_.values_control);
    amounts_.update_amounts();
    payment_.ingresar_valores(ProposedMeans::cash);
  }
  form_.accept();
}

void VoucherEnding::accept_with_card() {
  if (!has_something_to_sell()) return;
  form_.window.select(options_.values_control);
  if (payment_.ingresar_valores_to_accept(ProposedMeans::card)) form_.accept();
}

FooterActions VoucherEnding::footer_actions(ui::Handler make_delivery_note) {
  return {.recalculate = [this] { recalculate(); },
          .accept_in_cash = [this] { accept_in_cash(); },
          .accept_with_card = [this] { accept_with_card(); },
          .make_delivery_note = std::move(make_delivery_note)};
}

void VoucherEnding::take_type() {
  if (suite::words_of(voucher_.type).prints_on_save) imprimir_ = true;
  if (!options_.type_brings_no_perceptions) amounts_.calcular_percepciones();
  payment_.pedir_caja();
}

ui::Control VoucherEnding::state_repairs(bool follows_state) {
  ui::Control unvoiding = Button{"?DESANULAR", "Des-Anular", [this] { unvoid(); }}.width(24);
  ui::Control checking = Button{"?VALIDARESTADO", "Chequear Estado Actual", [this] { check_state(); }}.width(24);
  if (follows_state) {
    unvoiding.enabled_when([this] { return suite::in_void_state(voucher_.cbt.id_estado_cbte); });
    checking.enabled_when([this] { return !suite::in_void_state(voucher_.cbt.id_estado_cbte); });
  }
  return Group{"Estado del Comprobante",
               Row{std::move(unvoiding), Label{"(Vuelve el Cbte. a Estado Pendiente)"}.stretch()},
               Row{std::move(checking),
                   Label{"(Chequea y arregla los movimientos, llevandolos al estado actual del Cbte.)"}.stretch()}}
      .enabled_when([this, follows_state] { return !voucher_.is_new() && !(follows_state && form_.is_viewing()); });
}

void VoucherEnding::unvoid() {
  if (!unvoid_voucher(context_, voucher_)) return;
  form_.window.post([this] { recalculate(); });
  context_.screen.message("Proceso exitoso", "Des-anulación");
}

void VoucherEnding::check_state() {
  if (check_voucher_state(context_, voucher_)) context_.screen.message("Proceso exitoso", "Des-anulación");
}

void VoucherEnding::show_title(std::string_view type_name, int id_trans, std::string_view name) {
  const Cbtes& cbt = voucher_.cbt;
  if (!standing_ || standing_->id_estado_cbte != cbt.id_estado_cbte) {
    standing_ = context_.sql.find_or_blank<CbtesEstados>(cbt.id_estado_cbte);
  }
  form_.window.title = concat("Ficha de ", type_name, " (Transacción: ", id_trans, " Estado: ", standing_->descripcion,
                              ") Comprobante: ", cbt.comprobante_nro, " ", name);
}

}  // namespace zelvor::sales
