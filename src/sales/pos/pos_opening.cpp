#include "sales/pos/pos_opening.h"

#include <utility>

#include "runtime/concat.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_forms/batch_guard.h"
#include "sales/voucher_forms/voucher_opening.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/numbering.h"
#include "suite/data/security.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/voucher_type_filters.h"
#include "tables/cajas.h"
#include "tables/cajas_periodos.h"
#include "tables/empresas_sedes_sectores.h"
#include "tables/iva.h"

namespace zelvor::sales {
namespace {

// The surcharge of a card payment was split out of its amount, and so keeps the VAT it was stored with: worked out
// again from its net, a sale opened once more would come a cent off what its values paid.
void keep_surcharge_vat(Context& context, Voucher& voucher) {
  const std::string surcharge = context.param_text("ID_PROD_RECA_FPAG");
  if (surcharge.empty()) return;
  for (VoucherLine& line : voucher.lines) {
    if (line.id_producto == surcharge) line.keeps_vat = true;
  }
}

}  // namespace

bool PosOpening::prime() {
  if (refuse_during_batch(context_)) return false;
  if (state_.form.request == DeleteRecord) {
    return beep_and_refuse(context_, "Un comprobante no se puede borrar: debe anularlo.", "Atención");
  }
  if (state_.is_new_sale()) return prime_new();
  if (!load_stored_voucher(context_, context_.record<Cbtes>().id_trans, state_.customer, state_.amounts, state_.plan)) {
    return false;
  }
  keep_surcharge_vat(context_, voucher_);
  state_.stored = cbt_;
  quick_.cliente_pos = cbt_.id_cliente;
  if (state_.form.request != ChangeRecord) state_.form.request = ViewRecord;
  return true;
}

bool PosOpening::start() { return state_.is_new_sale() ? open_new() : open_stored(); }

bool PosOpening::prime_new() {
  context_.record<Cbtes>() = {};
  transitions::born_pending(cbt_);
  cbt_.id_cond_pago = Cond_Pago_Contado;
  take_new_voucher_terms(context_, cbt_);
  cbt_.periodo_d = cbt_.periodo_iva_d = cbt_.fecha_d.first_of_month();
  // The save takes the sale's own id; until then the last one given out is shown.
  cbt_.id_trans = 0;
  state_.provisional_id_trans = provisional_transaction_id(context_, ProvisionalId::last_given);
  return true;
}

bool PosOpening::open_new() {
  if (!take_cash_period()) return false;
  take_sector_list();
  // A sale may be set to open on an invoice; once it is open, its type may be any.
  only_invoices_ = context_.param_int("Pos_Zlv_Rap_Fac") != 0;
  if (!take_default_customer()) return false;
  if (!take_default_type()) return false;
  only_invoices_ = false;
  if (!state_.customer.admit()) return false;
  state_.amounts.calcular_percepciones();
  return may_change_in_period(context_, cbt_);
}

bool PosOpening::open_stored() {
  state_.imprimir = suite::words_of(voucher_.type).prints_on_save;
  header_.show_stored_cheque();
  if (const auto period =
          context_.sql.value<int>("select id_periodo_caja from cajas_mov where id_trans = ?", cbt_.id_trans)) {
    voucher_.id_periodo_caja = period;
  }
  take_sector_of(voucher_.id_periodo_caja);
  state_.amounts.calcular_totales();
  return state_.customer.admit();
}

// A new sale needs an open period of a register, which chooses the sector's buttons and price list. A pick that
// is cancelled takes no period.
bool PosOpening::take_cash_period() {
  int period = context_.glo.id_periodo_caja.get();
  if (context_.param_on("Recibo_Pedir_Caja_Sp") || period == 0) {
    CajasPeriodos chosen{.id_periodo_caja = period};
    if (!cajas_periodos_elegirabierta(context_, chosen)) {
      return refuse(context_, "Debe seleccionar una caja.", "Atención");
    }
    period = chosen.id_periodo_caja;
    context_.glo.id_periodo_caja.set(period);
  }
  voucher_.id_periodo_caja = period;
  take_sector_of(period);
  return true;
}

void PosOpening::take_sector_of(int period) {
  const auto cash_period = context_.sql.find<CajasPeriodos>(period);
  const auto cash_register = cash_period ? context_.sql.find<Cajas>(cash_period->id_caja) : std::nullopt;
  quick_.id_sector = cash_register ? cash_register->id_sector : 0;
  state_.sector_cost_centre = context_.sql.find_or_blank<EmpresasSedesSectores>(quick_.id_sector).id_centro_costo;
  context_.trace(concat("Loc:ID_Sector: ", quick_.id_sector));
}

void PosOpening::take_sector_list() {
  if (quick_.id_sector == 0) return;
  const auto sector = context_.sql.find<EmpresasSedesSectores>(quick_.id_sector);
  if (!sector) return;
  state_.list_locked = sector->id_lista_precio > 0;
  if (state_.list_locked) cbt_.id_lista = sector->id_lista_precio;
}

bool PosOpening::take_default_customer() {
  if (context_.param_int("ID_Cliente_POS") == 0) {
    if (!customer_fields_.elegir_cli()) return false;
    quick_.cliente_pos = cbt_.id_cliente;
  } else {
    quick_.cliente_pos = context_.param_int("ID_Cliente_CF");
  }
  if (!quick_.ensure_customer()) return false;
  // The customer of a new sale is the register's; only an occasional buyer's name and tax id are typed.
  customer_fields_.lock();
  state_.window["?CBT:ID_CLIENTE"].disable();
  state_.window["?ELEGIRCLIENTE"].disable();
  return true;
}

bool PosOpening::take_default_type() {
  const std::string code = context_.param_text("CBTE_FACT_RAPIDA");
  if (code.empty()) return type_.elegir_tipo_cbte(VoucherType::Terms::of_customer);
  if (!set_voucher_type(context_.sql, voucher_, code)) {
    return refuse(context_, concat("No existe el tipo de comprobante \"", code, "\"."), "Error");
  }
  state_.take_type_terms();
  return true;
}

// Invoices, debit and credit notes of the customer's VAT category, except that the occasional customer, whose
// tax id is typed for the sale, may take any letter; and those of the branch whose fiscal controller this
// computer runs.
std::optional<Condition> PosOpening::fitting_types() {
  if (state_.customer.cli.id_iva.empty()) {
    context_.screen.message("Debe configurar el la categoria de iva del cliente.", "Error", Icon::warning);
    return std::nullopt;
  }
  const std::optional<Iva> category = context_.sql.find<Iva>(state_.customer.cli.id_iva);
  if (!category) {
    context_.screen.message("Error al leer el iva.", "Error", Icon::warning);
    return std::nullopt;
  }
  const auto compromete = col(&CbtesTipos::compromete_factura);
  Condition fitting = only_invoices_ ? compromete == 1 : compromete.in({1, -1});
  if (cbt_.id_cliente != Cliente_Ocasional) fitting = fitting && types_for_category(*category);
  return fitting && types_of_this_computer();
}

// The branch of the fiscal controller becomes the branch of every window of the process; a computer that runs
// none works for the branch that the company's settings give.
Condition PosOpening::types_of_this_computer() {
  const int branch = context_.sql.value<int>("select min(id_sucursal) from empresas_suc where pc_cont_fiscal = ?",
                                             context_.glo.nombre_equipo.get());
  if (branch == 0) return types_of_working_branch(context_);
  context_.glo.id_sucursal.set(branch);
  return col(&CbtesTipos::id_sucursal) == branch;
}

}  // namespace zelvor::sales
