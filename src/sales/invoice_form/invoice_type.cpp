#include "sales/invoice_form/invoice_type.h"

#include "runtime/concat.h"
#include "suite/data/currencies.h"
#include "suite/data/numbering.h"
#include "suite/lookups/voucher_type_filters.h"
#include "suite/lookups/vouchers.h"

namespace zelvor::sales {
namespace {

// Of the billing order behind the other vouchers that drew on the same sources as this one; 0 when there is none.
int billing_order_state(db::Sql& sql, int id_trans) {
  return sql.value<int>(
      "select billing.id_estado_cbte from cbtes_aplica own "
      "join cbtes_aplica other on other.id_trans = own.id_trans and other.id_trans_d <> own.id_trans_d "
      "join cbtes sibling on sibling.id_trans = other.id_trans_d "
      "join cbtes billing on billing.id_trans = sibling.id_trans_origen "
      "join cbtes_tipos t on t.id_tipo_cbte = billing.id_tipo_cbte "
      "where own.id_trans_d = ? and own.id_trans <> 0 and t.compromete_orden_facturacion = 1 "
      "order by billing.id_trans",
      id_trans);
}

}  // namespace

InvoiceType::InvoiceType(InvoiceState& state, CashPayment& payment)
    : state_(state), payment_(payment), changeable_(context_.param_int("Perm_Cambio_Tcbte") == 1) {}

ui::Control InvoiceType::type_field() {
  return Row{Entry{"?CBT:ID_TIPO_CBTE", "Tipo Cbte.:", cbt_.id_tipo_cbte}
                 .width(10)
                 .upper_case()
                 .on_accepted([this] { accept_typed_code(); })
                 .on_key(keys::f(4), [this] { state_.window.press("?ELEGIRTIPOCBTE"); })
                 .enabled_when([this] { return can_choose(); }),
             Button{"?ELEGIRTIPOCBTE", "", [this] { choose_or_leave(); }}
                 .icon(Icon::search)
                 .tip("Buscar (F4)")
                 .skip()
                 .enabled_when([this] { return can_choose(); }),
             Display{"?CBTT:DESCRIPCION", "", state_.voucher.type.descripcion}.width(26).stretch()};
}

ui::Control InvoiceType::number_field() {
  const CbtesTipos& type = state_.voucher.type;
  return Row{Display{"?CBT:ID_SUCURSAL", "Número:", cbt_.id_sucursal, "n04"},
             Entry{"?CBT:COMPROBANTE_NRO", "", cbt_.comprobante_nro, "n_9"}.enabled_when(
                 [&type] { return !type.id_tipo_cbte.empty() && type.tipo_num != "AUT"; }),
             Row{Entry{"?CBT:CBTE_GRUPO", "Hasta:", cbt_.cbte_grupo, "n_9B"}}.named("?GHASTA").enabled_when(
                 [this] { return branch_.flag_cbte_grupo != 0; }),
             Display{"?SUC:DESCRIPCION", "", branch_.descripcion}.width(12).stretch()};
}

void InvoiceType::init() {
  if (!state_.is_inserting()) branch_ = context_.sql.find_or_blank<EmpresasSuc>(cbt_.id_sucursal);
}

void InvoiceType::clear() {
  cbt_.id_tipo_cbte.clear();
  state_.voucher.type = {};
}

bool InvoiceType::elegir_tipo_cbte(Terms terms) {
  if (!can_choose()) return true;
  const std::optional<Condition> fitting = fitting_types();
  if (const auto type = fitting ? pick(*fitting) : std::nullopt) take(*type, terms);
  return !cbt_.id_tipo_cbte.empty();
}

void InvoiceType::choose_or_leave() {
  if (cbt_.id_cliente == 0) return state_.window.select("?CBT:ID_CLIENTE");
  if (!elegir_tipo_cbte()) state_.form.cancel();
}

// A code that is typed must be one of those that the list would offer.
void InvoiceType::accept_typed_code() {
  const Text<4> typed = std::exchange(cbt_.id_tipo_cbte, state_.voucher.type.id_tipo_cbte);
  if (typed == cbt_.id_tipo_cbte) return;
  if (cbt_.id_cliente == 0) return state_.window.select("?CBT:ID_CLIENTE");
  const std::optional<Condition> fitting = fitting_types();
  if (!fitting) return state_.window.refuse();
  auto type = context_.sql.first<CbtesTipos>(*fitting && col(&CbtesTipos::id_tipo_cbte) == typed);
  if (!type) type = pick(*fitting);
  type ? take(*type, Terms::of_type) : state_.window.refuse();
}

std::optional<Condition> InvoiceType::fitting_types() {
  if (state_.customer.cli.id_iva.empty()) {
    context_.screen.message("Debe configurar el tipo la categoria de iva del cliente.", "Error", Icon::warning);
  }
  const std::optional<Iva> category = context_.sql.find<Iva>(state_.customer.cli.id_iva);
  if (!category) {
    context_.screen.message("Error al leer el iva.", "Error", Icon::warning);
    return std::nullopt;
  }

  const int wanted = state_.origen_pedido;
  const auto sign = col(&CbtesTipos::compromete_factura);
  const Condition stock = wanted == -1 ? stock_effect_of_credit_note() : Condition{};
  Condition fitting = (wanted == 1 || wanted == -1 ? sign == wanted : sign.in({1, -1})) && stock &&
                      only_if(!state_.has_occasional_customer() || !stock.empty(), types_for_category(*category));

  context_.trace("Antes de elegir suc: " + fitting.sql);
  fitting = fitting && types_of_working_branch(context_);
  context_.trace("Filtro de Cbtes_Tipos: " + fitting.sql);
  return fitting;
}

// Goods can only come back once they were delivered.
Condition InvoiceType::stock_effect_of_credit_note() {
  if (state_.id_trans_primer_orig == 0 || context_.param_int("Verif_Merc_Entergada") != 1) return {};
  const Condition moves_stock = col(&CbtesTipos::compromete_stock).in({1, -1});
  switch (billing_order_state(context_.sql, state_.id_trans_primer_orig)) {
    case Est_Cbte_Pendiente:
      return !moves_stock;
    case Est_Cbte_Cumplido:
      return moves_stock;
    default:
      return {};
  }
}

std::optional<CbtesTipos> InvoiceType::pick(const Condition& fitting) {
  if (state_.options.counter_sale) {
    const std::vector<CbtesTipos> types = context_.sql.select<CbtesTipos>(fitting);
    if (types.size() == 1) return types.front();
  }
  CbtesTipos type = state_.voucher.type;
  if (!cbtes_tipos_elegirconfiltro(context_, type, fitting)) return std::nullopt;
  return type;
}

void InvoiceType::take(const CbtesTipos& type, Terms terms) {
  state_.voucher.type = type;
  cbt_.id_tipo_cbte = type.id_tipo_cbte;
  take_branch();
  take_terms(terms);
  // Lines taken from other vouchers are priced in the currency that came with them.
  if (!state_.options.keeps_source_currency) cbte_cargar_moneda(context_, cbt_);
  take_number();
  if (type.flag_imprime == 1) state_.imprimir = true;
  if (!state_.options.reissues_for_exchange_difference) state_.amounts.calcular_percepciones();
  payment_.pedir_caja();
}

// A company that lets the type be changed always goes by the type.
void InvoiceType::take_terms(Terms terms) {
  const CbtesTipos& type = state_.voucher.type;
  const bool type_prevails = terms == Terms::of_type || changeable_ || state_.has_occasional_customer();

  asignar_iva_cbte(context_, state_.voucher, state_.customer.cli.id_iva);
  const std::string registered = context_.param_text("Tipo_IVA_RI");
  if (type_prevails && type.letra == "A" && !registered.empty()) cbt_.id_iva = registered;

  if (state_.cash_only) {
    cbt_.id_cond_pago = Cond_Pago_Contado;
  } else if (type.id_cond_pago != 0 && (type_prevails || cbt_.id_cond_pago == 0 || context_.param_on("Fac_Cond_Pag"))) {
    cbt_.id_cond_pago = type.id_cond_pago;
  }
}

// A stored voucher that keeps its type keeps its number and state.
void InvoiceType::take_number() {
  const CbtesTipos& type = state_.voucher.type;
  const Cbtes& stored = state_.cbt_cargado;
  state_.number_from_counter = false;
  if (type.id_tipo_cbte == stored.id_tipo_cbte && !state_.options.reissues_for_exchange_difference) {
    cbt_.comprobante_nro = stored.comprobante_nro;
    return;
  }
  if (type.id_estado_cbte != 0 && !state_.is_inserting()) cbt_.id_estado_cbte = type.id_estado_cbte;
  const ProposedNumber proposed = cbtes_tipos_traer_tipo_num(context_, type.id_tipo_cbte);
  context_.trace(concat("Tipo Num:", proposed.kind, " Numero: ", proposed.number));
  if (proposed.kind == "AUT" || proposed.kind == "SEM") cbt_.comprobante_nro = proposed.number;
}

void InvoiceType::take_branch() {
  const int own = state_.voucher.type.id_sucursal;
  cbt_.id_sucursal = own != 0 ? own : context_.glo.id_sucursal.get();
  branch_ = context_.sql.find_or_blank<EmpresasSuc>(cbt_.id_sucursal);
  if (cbt_.id_dep_fisico.empty()) cbt_.id_dep_fisico = branch_.id_deposito_fisico;
  if (cbt_.id_dep_logico.empty()) cbt_.id_dep_logico = branch_.id_deposito_log;
}

}  // namespace zelvor::sales
