#include "sales/orders/order_opening.h"

#include <optional>
#include <utility>

#include "runtime/concat.h"
#include "sales/frame/refusal.h"
#include "sales/orders/order_lines.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/extra_fields.h"
#include "suite/data/numbering.h"
#include "suite/data/security.h"
#include "suite/data/voucher_words.h"
#include "tables/seg_usuarios.h"

namespace zelvor::sales {

bool OrderOpening::prime() {
  // Opened with no request, as from the host's list of procedures, it takes a new order.
  if (state_.form.request == NoRequest) state_.form.request = InsertRecord;
  if (state_.form.request == InsertRecord) return prime_new();
  if (state_.form.request != ChangeRecord) state_.form.request = ViewRecord;
  // An id of no voucher opens nothing: a form over an empty header would store a new order in its place.
  const Cbtes handed = context_.record<Cbtes>();
  std::optional<Voucher> stored = load_voucher(context_.sql, handed.id_trans);
  if (!stored) return beep_and_refuse(context_, "Error al leer el cbte.", "Error", Icon::stop);
  voucher_ = std::move(*stored);
  state_.stored = cbt_;
  // A replacement learns from its caller which order it replaces, and starts with no payment condition.
  if (state_.options.replaces) {
    cbt_.id_trans_origen = handed.id_trans_origen;
    cbt_.id_cond_pago = handed.id_cond_pago;
  }
  state_.shown_customer = state_.customer.cliente = cbt_.id_cliente;
  state_.customer.cli = context_.sql.find_or_blank<Clientes>(cbt_.id_cliente);
  state_.imprimir = suite::words_of(voucher_.type).prints_on_save;
  if (state_.options.is_copy && suite::words_of(voucher_.type).has_initial_state) {
    take(transitions::copied_order, cbt_, Target{voucher_.type.id_estado_cbte, suite::chosen::type_initial});
  }
  if (state_.options.is_copy && cbt_.comprobante_nro == 0) {
    cbt_.comprobante_nro = cbtes_tipos_traer_tipo_num(context_, cbt_.id_tipo_cbte).number;
  }
  state_.extra_fields = xcampos_cargar(context_, cbt_.id_trans, cbt_.id_tipo_cbte);
  return true;
}

bool OrderOpening::prime_new() {
  // A caller may have filled in part of the header. A stored order left in the buffer is no such thing.
  if (const Cbtes primed = std::exchange(context_.record<Cbtes>(), {}); primed.id_trans == 0) cbt_ = primed;
  transitions::open_for_typing(cbt_);
  if (cbt_.id_moneda.empty()) {
    cbt_.id_moneda = "PES";
    cbt_.cotizacion = 1;
  }
  cbt_.fecha_d = cbt_.fecha_venc_d = cbt_.periodo_iva_d = cbt_.periodo_d = today();
  if (context_.param_int("Inicio_fecha_ped") == 1) cbt_.fecha_estimada_d = today();
  take_current_vat_rates(context_, cbt_);
  if (set_voucher_type(context_.sql, voucher_, Text<4>(context_.param_text("Pedido_A_Facturar")))) {
    state_.imprimir = suite::words_of(voucher_.type).prints_on_save;
    cbt_.id_sucursal = voucher_.type.id_sucursal;
    cbt_.comprobante_nro = cbtes_tipos_traer_tipo_num(context_, cbt_.id_tipo_cbte).number;
  }
  if (context_.param_int("Est_Inic_Proceso") == 0) {
    const SegUsuarios user = context_.sql.find_or_blank<SegUsuarios>(context_.user());
    cbt_.persona_recibe = concat(trim(user.firstname), " ", trim(user.lastname));
  }
  return true;
}

bool OrderOpening::start() {
  if (state_.form.request == InsertRecord && cbt_.id_tipo_cbte.empty() && !type_.elegir_tipo_cbte()) return false;
  if (state_.form.request == InsertRecord && state_.options.from_quote_lines) take_quote_lines();
  if (state_.form.request == InsertRecord && state_.options.from_tagged) take_tagged_vouchers();
  if (state_.form.request == InsertRecord && context_.param_int("Pedir_LP_Ing_Ped") == 1) items_.pick_price_list_once();
  if (state_.form.request == InsertRecord && !state_.options.from_tagged && !state_.options.from_quote_lines) {
    // Once the customer is chosen the clerk goes on to the lines.
    state_.window.post([this] {
      if (customer_fields_.elegir_cli() && cbt_.id_cliente != 0) state_.window.select("?CHILDLIST:2");
    });
  }
  return true;
}

void OrderOpening::take_quote_lines() {
  import_selected_quote_lines(context_, voucher_, quote_lines_added_);
  take_customer_of_header();
}

void OrderOpening::take_tagged_vouchers() {
  context_.trace("Evento: e_Ped_Facturar");
  import_tagged_vouchers(context_, voucher_);
  take_customer_of_header();
}

void OrderOpening::take_customer_of_header() {
  if (cbt_.id_cliente != 0) {
    state_.customer.cli =
        context_.sql.find_or_blank<Clientes>(state_.shown_customer = state_.customer.cliente = cbt_.id_cliente);
    if (cbt_.cuit.empty()) cbt_.cuit = state_.customer.cli.cuit;
    if (cbt_.destinatario.empty()) cbt_.destinatario = state_.customer.cli.razon_social;
    if (cbt_.id_iva.empty()) cbt_.id_iva = state_.customer.cli.id_iva;
  }
  state_.follow_amounts();
}

}  // namespace zelvor::sales
