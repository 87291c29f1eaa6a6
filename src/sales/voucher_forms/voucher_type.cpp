#include "sales/voucher_forms/voucher_type.h"

#include <stdexcept>

#include "runtime/concat.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/currencies.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/voucher_type_filters.h"
#include "suite/lookups/vouchers.h"

namespace zelvor::sales {
VoucherType::VoucherType(Context& context, ui::Window& window, Voucher& voucher, VoucherCustomer& customer,
                         const Request& request, const FormOptions& options, const Cbtes& stored, Hooks hooks)
    : VoucherType(context, window, voucher, &customer, request, options, stored, std::move(hooks)) {}

VoucherType::VoucherType(Context& context, ui::Window& window, Voucher& voucher, const Request& request,
                         const FormOptions& options, const Cbtes& stored, Hooks hooks)
    : VoucherType(context, window, voucher, nullptr, request, options, stored, std::move(hooks)) {}

VoucherType::VoucherType(Context& context, ui::Window& window, Voucher& voucher, VoucherCustomer* customer,
                         const Request& request, const FormOptions& options, const Cbtes& stored, Hooks hooks)
    : context_(context),
      window_(window),
      voucher_(voucher),
      customer_(customer),
      request_(request),
      options_(options),
      stored_(stored),
      hooks_(std::move(hooks)),
      changeable_(context.param_int("Perm_Cambio_Tcbte") == 1) {
  if (options.type_choice.brings_terms && customer_ == nullptr) {
    throw std::logic_error("A type that brings terms needs the voucher's customer");
  }
}

bool VoucherType::can_choose() const {
  if (options_.type_choice.chosen_once) return is_inserting() && !chosen_;
  return changeable_ || voucher_.type.id_tipo_cbte.empty();
}

// Where the type follows the customer, a voucher without one has the clerk choose the customer first.
bool VoucherType::waits_for_customer() {
  if (!options_.type_choice.after_customer || cbt_.id_cliente != 0) return false;
  window_.select("?CBT:ID_CLIENTE");
  return true;
}

ui::Control VoucherType::type_field() {
  const TypeChoiceOptions& look = options_.type_choice;
  return Row{Entry{"?CBT:ID_TIPO_CBTE", look.prompt, cbt_.id_tipo_cbte}
                 .width(look.width)
                 .upper_case()
                 .required(look.required)
                 .on_accepted([this] { accept_typed_code(); })
                 .on_key(keys::f(4), [this] { window_.press(options_.type_button); })
                 .enabled_when([this] { return can_choose(); }),
             Button{options_.type_button, "", [this] { choose_or_leave(); }}
                 .icon(Icon::search)
                 .tip(look.button_tip)
                 .skip()
                 .enabled_when([this] { return can_choose(); }),
             Display{"?CBTT:DESCRIPCION", "", voucher_.type.descripcion}.width(look.description_width).stretch()};
}

ui::Control VoucherType::number_field() {
  const TypeChoiceOptions& look = options_.type_choice;
  const CbtesTipos& type = voucher_.type;
  const auto typed = [this, &type] {
    if (options_.type_choice.number_typed_only_when_new) {
      return is_inserting() && suite::words_of(type).numbering.number_is_typed();
    }
    return !type.id_tipo_cbte.empty() && !suite::words_of(type).numbering.is_by_counter();
  };
  ui::Control number = Row{Display{"?CBT:ID_SUCURSAL", look.number_prompt, cbt_.id_sucursal, "n04"}};
  if (!look.number_separator.empty()) number.add(Label{look.number_separator});
  number.add(Entry{"?CBT:COMPROBANTE_NRO", "", cbt_.comprobante_nro, Picture(look.number_picture)}.enabled_when(typed));
  number.add(Row{Entry{"?CBT:CBTE_GRUPO", "Hasta:", cbt_.cbte_grupo, "n_9B"}}
                 .named("?GHASTA")
                 .enabled_when([this] { return branch_.flag_cbte_grupo != 0; })
                 .hide(!options_.numbers_in_groups));
  if (look.shows_branch_name) {
    number.add(Display{"?SUC:DESCRIPCION", "", branch_.descripcion}.width(12).stretch());
  } else {
    number.add(Stretch{});
  }
  return number;
}

void VoucherType::init() {
  if (!is_inserting()) branch_ = context_.sql.find_or_blank<EmpresasSuc>(cbt_.id_sucursal);
}

void VoucherType::propose(const CbtesTipos& type) { take(type, Terms::of_type); }

void VoucherType::clear() {
  cbt_.id_tipo_cbte.clear();
  voucher_.type = {};
}

bool VoucherType::elegir_tipo_cbte(Terms terms) {
  if (!can_choose()) return true;
  const std::optional<Condition> fitting = hooks_.fitting();
  const auto type = fitting ? pick(*fitting) : std::nullopt;
  if (!type) return !cbt_.id_tipo_cbte.empty();
  chosen_ = true;
  take(*type, terms);
  return true;
}

void VoucherType::choose_or_leave() {
  if (waits_for_customer()) return;
  if (!elegir_tipo_cbte()) hooks_.leave();
}

// A code that is typed must be one of those that the list would offer.
void VoucherType::accept_typed_code() {
  const Text<4> typed = std::exchange(cbt_.id_tipo_cbte, voucher_.type.id_tipo_cbte);
  if (typed == cbt_.id_tipo_cbte || waits_for_customer()) return;
  const std::optional<Condition> fitting = hooks_.fitting();
  if (!fitting) return window_.refuse();
  auto type = context_.sql.first<CbtesTipos>(*fitting && col(&CbtesTipos::id_tipo_cbte) == typed);
  if (!type) type = pick(*fitting);
  if (!type) return window_.refuse();
  chosen_ = true;
  take(*type, Terms::of_type);
}

std::optional<CbtesTipos> VoucherType::pick(const Condition& fitting) {
  if (options_.counter_sale || options_.takes_sole_type) {
    const std::vector<CbtesTipos> types = context_.sql.select<CbtesTipos>(fitting);
    if (types.size() == 1) return types.front();
  }
  CbtesTipos type = voucher_.type;
  if (!cbtes_tipos_elegirconfiltro(context_, type, fitting)) return std::nullopt;
  return type;
}

void VoucherType::take(const CbtesTipos& type, Terms terms) {
  voucher_.type = type;
  cbt_.id_tipo_cbte = type.id_tipo_cbte;
  take_branch();
  if (options_.type_choice.brings_terms) take_terms(terms);
  // Lines taken from other vouchers are priced in the currency that came with them.
  if (!options_.keeps_source_currency) cbte_cargar_moneda(context_, cbt_);
  if (options_.type_choice.brings_observation) cbt_.observacion = type.observacion_defecto;
  take_number();
  hooks_.taken();
}

// A company that lets the type be changed always goes by the type.
void VoucherType::take_terms(Terms terms) {
  const CbtesTipos& type = voucher_.type;
  VoucherCustomer& customer = *customer_;
  const bool type_prevails = terms == Terms::of_type || changeable_ || customer.is_occasional();

  asignar_iva_cbte(context_, voucher_, customer.cli.id_iva);
  const std::string registered = context_.param_text("Tipo_IVA_RI");
  if (type_prevails && type.letra == "A" && !registered.empty()) cbt_.id_iva = registered;

  if (customer.cash_only) {
    cbt_.id_cond_pago = Cond_Pago_Contado;
  } else if (type.id_cond_pago != 0 && (type_prevails || cbt_.id_cond_pago == 0 || context_.param_on("Fac_Cond_Pag"))) {
    cbt_.id_cond_pago = type.id_cond_pago;
  }
}

// A stored voucher that keeps its type keeps its number and state.
void VoucherType::take_number() {
  const CbtesTipos& type = voucher_.type;
  const Cbtes& stored = stored_;
  number_from_counter = false;
  if (type.id_tipo_cbte == stored.id_tipo_cbte && !options_.reissues_for_exchange_difference) {
    cbt_.comprobante_nro = stored.comprobante_nro;
    return;
  }
  if (suite::words_of(type).has_initial_state && !is_inserting())
    sales::take(transitions::type_change_takes_type_state, cbt_,
                Target{type.id_estado_cbte, suite::chosen::type_initial});
  take_type_number(context_, type, cbt_.comprobante_nro, options_.type_proposal);
}

void VoucherType::take_branch() {
  const suite::TypeProposalOptions& proposal = options_.type_proposal;
  branch_ = take_type_branch(context_, voucher_.type, cbt_, proposal);
  if (!proposal.takes_branch_warehouses) branch_ = context_.sql.find_or_blank<EmpresasSuc>(cbt_.id_sucursal);
}

}  // namespace zelvor::sales
