/*
 * Takes the payment of a cash sale: pedir_caja settles the cash period, and ingresar_valores adds
 * payment values, proposing what shortfall still finds missing. The voucher and the surcharge
 * belong to the caller and are held by reference, so both have to outlive this object. The
 * surcharge is kept apart from what the voucher's lines already carry of it; follow joins the two
 * for display, and the entry on the tab takes them apart again.
 */
#include "sales/voucher_forms/cash_payment.h"

#include <utility>

#include "runtime/concat.h"
#include "sales/voucher_rules/totals.h"
#include "suite/lookups/treasury.h"
#include "suite/treasury/descriptions.h"
#include "suite/treasury/value_columns.h"
#include "tables/cajas_periodos.h"

namespace zelvor::sales {

CashPayment::CashPayment(ProcedureWindow& form, Voucher& voucher, Money& surcharge, std::string back_from_payment)
    : form_(form),
      context_(form.context),
      voucher_(voucher),
      surcharge_(surcharge),
      back_from_payment_(std::move(back_from_payment)),
      list_(voucher.values, value_columns()) {
  list_.add_to_menu("?VALORES:AGREGAR", keys::insert);
  list_.add_to_menu("?VALORES:BORRAR", keys::del);
}

ui::Control CashPayment::tab(std::string title) {
  // Erases at the list's index without a check of its own; the button is enabled only with a
  // selection, which keeps that index on a row.
  const auto remove_value = [this] { voucher_.values.erase(voucher_.values.begin() + list_.index()); };
  return Tab{
      std::move(title),
      Row{Display{"?LOC:ID_PERIODO_CAJA", "Caja:", voucher_.id_periodo_caja, "n_6B"},
          Button{"?ELEGIRCAJA", "", [this] { elegir_caja(); }}.icon(Icon::search).tip("Elegir la caja"),
          Display{"?LOC:DESCRIPCAJA", "", [this] { return register_name(); }, "s100"},
          form_.date_field(Entry{"?CMOV:FECHA_D", "Fecha:", movement_date_}, "?CALENDARIO"), Stretch{}},
      list_.control("?LISTVALORES"),
      Row{Button{"?VALORES:AGREGAR", "&Agregar", [this] { ingresar_valores(ProposedMeans::cash); }}.icon(Icon::add),
          Button{"?VALORES:BORRAR", "&Borrar", remove_value}.icon(Icon::remove).enabled_when([this] {
            return list_.has_selection();
          }),
          Stretch{},
          Entry{"?LOC:IMP_RECARGO", "Importe Recargo según forma de Pago :", shown_surcharge_, "n-13.2"}.on_accepted(
              [this] {
                // Accepted once more before a save, it leaves what the card's dialog set since it was shown.
                if (form_.window["?LOC:IMP_RECARGO"].touched()) surcharge_ = shown_surcharge_ - surcharge_in_lines();
              }),
          Display{"?LOC:IMPORTE_VALORES", "Total:", [this] { return valores_totalizar(voucher_.values); }, "n-17.2"}}
          .named("?GVALORES")}
      .named("?TABFORMA")
      .visible_when([this] { return voucher_.is_cash(); })
      .on_selected([this] {
        // Only an empty date is filled, so one that the user typed survives a change of tabs.
        if (movement_date_.empty()) movement_date_ = voucher_.cbt.fecha_d;
        form_.window.select("?LISTVALORES");
      });
}

// With 30 in the lines and 20 still to add, the entry shows 50. If the user types 70, the tab
// stores 70 - 30 = 40, so the part in the lines is not charged twice.
void CashPayment::follow() { shown_surcharge_ = surcharge_ + surcharge_in_lines(); }

Decimal CashPayment::surcharge_in_lines() const {
  const std::string product = context_.param_text("ID_PROD_RECA_FPAG");
  Decimal amount;
  // With no surcharge product configured there is nothing to look for; going on would count lines
  // whose product is blank.
  if (product.empty()) return amount;
  for (const VoucherLine& line : voucher_.lines) {
    if (line.id_producto == product) amount += line.imp_final;
  }
  return voucher_.national(amount);
}

const std::string& CashPayment::register_name() {
  // The exchange stores the new period and yields the old one, so the name is read only when the
  // period changes, however often the display asks. Period 0 at the start needs no read: the name
  // is already empty.
  if (std::exchange(named_period_, voucher_.id_periodo_caja) != voucher_.id_periodo_caja) {
    register_name_ = cajas_descrip(context_.sql, named_period_);
  }
  return register_name_;
}

const suite::ValueChoices& CashPayment::value_choices() {
  if (!value_choices_) value_choices_ = suite::read_value_choices(context_.sql);
  return *value_choices_;
}

void CashPayment::read_ahead() {
  value_choices();
  register_name();
}

// Safe to repeat for a cash sale, since a period already set is kept. A new voucher may take the
// context's current period, if "Recibo_Pedir_Caja" is on and "Recibo_Pedir_Caja_Sp" off; whenever
// that leaves 0, the user is asked. Cancelling there leaves the period at 0.
void CashPayment::pedir_caja() {
  if (!voucher_.is_cash()) {
    voucher_.id_periodo_caja = 0;
    voucher_.values.clear();
    surcharge_ = 0;
    return;
  }
  if (voucher_.id_periodo_caja != 0) return;
  const bool takes_current =
      voucher_.is_new() && context_.param_on("Recibo_Pedir_Caja") && !context_.param_on("Recibo_Pedir_Caja_Sp");
  if (takes_current) voucher_.id_periodo_caja = context_.glo.id_periodo_caja.get();
  if (voucher_.id_periodo_caja == 0) elegir_caja();
}

void CashPayment::elegir_caja() {
  // The choice is made on a copy, so that a cancelled one leaves the voucher's period as it was.
  CajasPeriodos period{.id_periodo_caja = voucher_.id_periodo_caja};
  if (cajas_periodos_elegirabierta_porunid_nego(context_, period, voucher_.type.id_unid_negocio)) {
    voucher_.id_periodo_caja = period.id_periodo_caja;
  }
}

// A total of 1000 with a surcharge of 50 and values of 800 leaves 250 to pay.
Decimal CashPayment::shortfall() const {
  return national_total(voucher_) + surcharge_ - valores_totalizar(voucher_.values);
}

// The dialog gets the surcharge by pointer and may change it, so the shortfall proposed here can
// be out of date afterwards; call shortfall again rather than keep the figure.
bool CashPayment::ingresar_valores(ProposedMeans means) {
  context_.trace(concat("faltanate$: ", shortfall()));
  if (!valores_ficha(context_, voucher_.values,
                     {.id_periodo_caja = voucher_.id_periodo_caja,
                      .importe = shortfall(),
                      .means = means,
                      .surcharge = &surcharge_,
                      .choices = &value_choices(),
                      .till = &register_name()}))
    return false;
  hold_card_values(voucher_.values, voucher_.cbt.fecha_d);
  list_.go_to_last();
  // Called last, so that the handler finds the new value in the voucher and the list already on
  // it.
  if (on_value_entered) on_value_entered();
  return true;
}

bool CashPayment::ingresar_valores_to_accept(ProposedMeans means) {
  if (ingresar_valores(means)) return true;
  if (!back_from_payment_.empty()) form_.window.select(back_from_payment_);
  return false;
}

}  // namespace zelvor::sales
