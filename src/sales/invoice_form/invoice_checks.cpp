#include "sales/invoice_form/invoice_checks.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "sales/frame/refusal.h"
#include "sales/invoice_form/customer_data.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/totals.h"
#include "suite/data/periods.h"
#include "suite/data/products.h"
#include "suite/data/validation.h"

namespace zelvor::sales {
namespace {

enum ReasonRequired { reason_in_observation = 1, reason_in_a_line = 2 };

bool says_something(const std::string& text) { return text.find_first_not_of(" \r\n") != std::string::npos; }

}  // namespace

bool InvoiceChecks::pass() {
  state_.fill_due_date();
  state_.amounts.update_amounts();
  if (cbtes_validarfechacierre(context_, cbt_.fecha_d) == Period::closed) return false;

  const LineProducts products(context_.sql, voucher_.lines);
  if (!(products_allow_type(products) && credit_note_has_reason() && items_.apply_coupons() &&
        stock_suffices(products) && prices_cover_cost(products) && email_is_valid() &&
        may_invoice_customer(context_, state_.cli) && card_is_valid())) {
    return false;
  }

  items_.add_surcharge_line();
  if (!(has_cash_period() && date_is_not_future() && preview_was_seen() && amount_is_allowed())) return false;

  context_.trace(concat("CBT:Imp_Total: ", cbt_.imp_total, " Items: ", voucher_.lines.size(),
                        " Id_Prod_Cambio: ", context_.param_text("Id_Prod_Cambio")));
  items_.add_exchange_line();
  if (!batch_is_not_invoiced()) return false;
  confirm_due_date();
  if (!(total_is_not_zero() && has_type())) return false;

  items_.add_discount_line();
  if (!(within_final_consumer_limit() && seller_is_confirmed() && cash_is_paid())) return false;

  complete_entry_and_instalments();
  return entry_is_sound() && instalments_match_total() && cost_centres_are_sound();
}

bool InvoiceChecks::products_allow_type(const LineProducts& products) {
  if (voucher_.sign() != 1) return true;
  for (const VoucherLine& line : voucher_.lines) {
    const std::string required = trim(products.of(line).id_tipo_cbte_fac);
    if (required.empty() || cbt_.id_tipo_cbte == required) continue;
    type_.unlock();
    return beep_and_refuse(
        context_, "El Tipo de Cbte utilizado no corresponde al Producto seleccionado. Debe utilizar: " + required,
        "ATENCIÓN", Icon::stop);
  }
  return true;
}

bool InvoiceChecks::credit_note_has_reason() {
  if (voucher_.sign() != -1) return true;
  const int required = context_.param_int("NC_Obs_Req");
  if (required == reason_in_observation && !says_something(cbt_.observacion)) {
    return beep_and_refuse(context_, "Debe especificar el motivo del la nota de crédito", "ATENCIÓN", Icon::stop);
  }
  if (required == reason_in_a_line && std::ranges::none_of(voucher_.lines, says_something, &VoucherLine::observacion)) {
    return beep_and_refuse(context_, "Debe especificar el motivo del la nota de crédito en el Item del cbte",
                           "ATENCIÓN", Icon::stop);
  }
  return true;
}

bool InvoiceChecks::sells_from_stock() const { return voucher_.sign() == 1 && voucher_.type.compromete_stock == -1; }

// Each line is compared on its own.
bool InvoiceChecks::stock_suffices(const LineProducts& products) {
  if (context_.param_int("Validar_Stk_Factura") != 1 || !sells_from_stock()) return true;
  for (const VoucherLine& line : voucher_.lines) {
    if (products.of(line).flag_stock != 0 && produc_stock(context_, line.id_producto, today()) < line.cantidad) {
      return beep_and_refuse(context_, "Producto " + line.id_producto + " sin Stock suficiente.", "Error");
    }
  }
  return true;
}

bool InvoiceChecks::prices_cover_cost(const LineProducts& products) {
  if (context_.param_int("Validar_Precio_Min") != 1 || !sells_from_stock()) return true;
  if (context_.param_int("Val_Costo_Cliente") == cbt_.id_cliente) return true;
  const Decimal margin = context_.param("Porcentaje_Utilidad").decimal();
  for (const VoucherLine& line : voucher_.lines) {
    if (plus_percent(products.of(line).costo, margin) > line.precio_grav) {
      return beep_and_refuse(context_, "Producto " + line.id_producto + " con precio inválido.", "Error");
    }
  }
  return true;
}

bool InvoiceChecks::email_is_valid() {
  if (!emails_validar(cbt_.email)) return true;
  state_.window.select("?CBT:EMAIL");
  return beep_and_refuse(context_, "Se detecto un error en el campo email.", "Error", Icon::information);
}

bool InvoiceChecks::card_is_valid() {
  const auto fault = tarjeta_validar(context_, trim(cbt_.id_tarjeta), trim(cbt_.tarjeta_nro));
  return !fault || beep_and_refuse(context_, *fault, "Validación de N° de Tarjeta / CBU");
}

bool InvoiceChecks::has_cash_period() {
  if (!voucher_.is_cash() || voucher_.id_periodo_caja != 0) return true;
  state_.window.select("?TABFORMA");
  payment_.elegir_caja();
  return false;
}

bool InvoiceChecks::date_is_not_future() {
  if (context_.param_int("Val_Fecha_Proc") != 1 || cbt_.fecha_d <= hoyfecha()) return true;
  return refuse(context_, "La fecha del Cbte. debe ser menor o igual a hoy.", "ATENCION: Fecha inválida", Icon::stop);
}

bool InvoiceChecks::preview_was_seen() {
  if (context_.param_int("Val_Factor_Zelvor") != 1 || state_.vista_previa) return true;
  return beep_and_refuse(context_, "Verifique la vista previa de los items.", "Error", Icon::stop);
}

bool InvoiceChecks::amount_is_allowed() {
  if (cbt_.id_valor != 0 && cbt_.imp_subtotal < state_.importe_valor) {
    return beep_and_refuse(context_, "El total de los items no puede ser menor al importe del valor rechazado.",
                           "Error", Icon::stop);
  }
  // The maximum is taken when a customer is chosen, so it does not keep a stored voucher from being corrected.
  if (cbt_.id_cliente == state_.cbt_cargado.id_cliente) return true;
  const Decimal maximum = state_.cli.cred_chepro;
  if (context_.param_int("Val_Imp_Max_Fact") != 1 || maximum.is_zero() || cbt_.imp_total <= maximum) return true;
  return beep_and_refuse(
      context_,
      "El importe de la factura supera el máximo permitido de $ " + maximum.to_string() + " para este Cliente",
      "ATENCION...", Icon::stop);
}

bool InvoiceChecks::batch_is_not_invoiced() {
  if (!context_.param_on("Val_Duplic_Lote") || cbt_.lote.empty()) return true;
  if (!context_.sql.exists<Cbtes>(col(&Cbtes::id_cliente) == cbt_.id_cliente && col(&Cbtes::lote) == cbt_.lote &&
                                  col(&Cbtes::id_trans) != cbt_.id_trans)) {
    return true;
  }
  return beep_and_refuse(context_, "Nro de Lote / Ord/Compra ya facturado para dicho cliente.|Verifíquelo por favor.",
                         "Atención");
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

bool InvoiceChecks::total_is_not_zero() {
  if (!cbt_.imp_total.is_zero() || context_.param_on("Importe_cero_Fact")) return true;
  return beep_and_refuse(context_, "El total del comprobante no puede ser 0(cero).", "Error");
}

bool InvoiceChecks::has_type() {
  if (!cbt_.id_tipo_cbte.empty()) return true;
  state_.window.select("?GCABECERA");
  state_.window.post_accepted("?ELEGIRTIPOCBTE");
  return false;
}

bool InvoiceChecks::within_final_consumer_limit() {
  const int limit = context_.param_int("Cant_Max_Fac_CF");
  if (!state_.is_inserting() || limit == 0 || !equal_ignoring_case(cbt_.id_iva, context_.param_text("Iva_CF"))) {
    return true;
  }
  const int issued = context_.sql.value<int>(
      "select count(*) from cbtes where id_iva = ? and fecha >= ? and fecha < ? and id_estado_cbte <> ?", cbt_.id_iva,
      cbt_.fecha_d.first_of_month(), cbt_.fecha_d.last_of_month() + 1, Est_Cbte_Anulado);
  return issued < limit || refuse(context_, "Cantida máxima de comprobantes a consumidor final superada.", "Error");
}

bool InvoiceChecks::seller_is_confirmed() {
  if (context_.param_on("Ignorar_Cam_Vend") || state_.has_occasional_customer()) return true;
  return cbt_.id_vendedor == state_.cli.id_vendedor ||
         context_.screen.ask("Está seguro que quiere cambiar el Vendedor?", "Atención: Verifique el vendedor ",
                             Icon::question, {"Aceptar", "Cancelar"}) == 1;
}

bool InvoiceChecks::cash_is_paid() {
  if (!voucher_.is_cash() || payment_.shortfall().is_zero()) return true;
  context_.trace(concat("Loc:Importe_Valores: ", valores_totalizar(voucher_.values),
                        " ROUND(CBT:Imp_Total * CBT:Cotizacion,.01):", national_total(voucher_)));
  state_.window.select("?LISTVALORES");
  state_.window.post_accepted("?VALORES:AGREGAR");
  return false;
}

// What an earlier attempt built and the user has not touched is built again, since the voucher may have changed.
void InvoiceChecks::complete_entry_and_instalments() {
  if (voucher_.entry == built_entry_) voucher_.entry.clear();
  if (voucher_.entry.empty() && voucher_.type.genera_asiento != 0) {
    generar_asiento_factura(context_, voucher_, state_.amounts.no_recalcular_items);
    built_entry_ = voucher_.entry;
  }

  if (voucher_.instalments == built_instalments_) voucher_.instalments.clear();
  if (voucher_.instalments.empty() && !voucher_.is_cash()) {
    instalments_.calcular_cuotas();
    built_instalments_ = voucher_.instalments;
  }
}

bool InvoiceChecks::entry_is_sound() {
  if (voucher_.entry.empty()) return true;
  const EntryTotals totals = entry_totals(voucher_.entry);
  if (!totals.balanced()) return refuse(context_, "El asiento no balancea.|Verifíquelo por favor.", "Atención");
  return national_total(voucher_).abs() == totals.debe ||
         context_.screen.confirm(
             "El importe total de las Cuentas Contables no concuerdan con el importe del Comprobante.|¿Es correcto?",
             "Atención", Icon::warning, false);
}

// A cash sale is stored without instalments, whatever the grid holds.
bool InvoiceChecks::instalments_match_total() {
  if (voucher_.is_cash() || voucher_.instalments.empty()) return true;
  return total_cuotas(voucher_.instalments).abs() == cbt_.imp_total ||
         refuse(context_, "El importe total de las cuotas no concuerda con el total del comprobante, verifíquelo.",
                "Atención");
}

bool InvoiceChecks::cost_centres_are_sound() {
  const auto lacks_centre = [](const EntryLine& line) {
    return line.id_centro_costo.empty() && is_result_account(line.tipo);
  };
  if (context_.param_on("Asi_CC_Req_Resul") && std::ranges::any_of(voucher_.entry, lacks_centre)) {
    return refuse(context_, "Debe completar el Centro de Beneficio para las Ctas.de Resultado",
                  "Validación de Centros de Costos");
  }
  if (cbt_.id_centro_costo.empty()) return true;
  return std::ranges::none_of(voucher_.entry, [this](const EntryLine& line) {
    if (line.id_centro_costo.empty() || line.id_centro_costo == cbt_.id_centro_costo) return false;
    context_.screen.beep();
    return context_.screen.confirm(
        "Se encontro un centro de beneficio que difiere con el centro de beneficio del comprobante.|Desea verificar?",
        "Confirmación de Centros de Beneficios");
  });
}

}  // namespace zelvor::sales
