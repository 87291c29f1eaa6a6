/*
 * Enters a collection receipt, saves it and prints it if wanted. recibos_ficha runs a ReceiptForm
 * in which the header, the debt list and the value list all work on the one receipt_. prime
 * chooses the unit, type and till and loads the customer's debts; what is marked there and the
 * values added decide the shortfall, which steers the focus and the amount proposed for the next
 * value. take_completed then settles the number and rate, checks, asks about any excess and saves.
 * saved_ is set only by a successful save, and it, not the window's answer, is what the caller
 * gets.
 */
#include "suite/sales_services/receipt_form.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/currencies.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/sales_reports/receipt_print.h"
#include "suite/sales_services/debt_list.h"
#include "suite/sales_services/save_receipt.h"
#include "suite/treasury/cash_periods.h"
#include "suite/treasury/choices.h"
#include "suite/treasury/descriptions.h"
#include "suite/treasury/value_columns.h"
#include "suite/treasury/value_form.h"
#include "tables/cbtes_tipos.h"
#include "tables/valores_monedas.h"

namespace zelvor::suite {
namespace {

// The preferred value if it is among the choices, else the first.
Value first_choice(const std::vector<ui::Choice>& choices, const Value& preferred) {
  // The choices must not be empty, since the front one is read when the preferred value is
  // missing.
  return std::ranges::count(choices, preferred, &ui::Choice::value) != 0 ? preferred : choices.front().value;
}

class ReceiptForm : public WindowManager {
 public:
  ReceiptForm(Context& ctx, int id_cliente, int id_trans_to_collect)
      : WindowManager(ctx, "Recibos:Ficha", "Recibo de Cobranza"), id_trans_to_collect_(id_trans_to_collect) {
    cbt_.id_cliente = id_cliente;
    cancel_action = CancelAction::confirm_leaving;
  }

  std::optional<int> saved() const { return saved_; }
  bool wants_print() const { return print_ != 0; }

 private:
  bool prime() override {
    const auto invoice = context.sql.find_or_blank<Cbtes>(id_trans_to_collect_);
    // An invoice to collect fixes the unit through its type, whatever unit is in use; a blank
    // record falls back to the unit in context.glo.
    unit_ = invoice.id_trans == 0 ? trim(context.glo.id_unid_negocio.get())
                                  : context.sql.find_or_blank<CbtesTipos>(invoice.id_tipo_cbte).id_unid_negocio.str();
    types_ = receipt_types();
    for (const int id : open_cash_periods(context.sql, unit_)) tills_.push_back({cajas_descrip(context.sql, id), id});
    // These checks come before first_choice, which needs at least one type and one till.
    if (types_.empty()) throw Error("No hay ningún tipo de recibo activo.", "Atención");
    if (tills_.empty()) throw Error("No hay ninguna caja abierta donde ingresar la cobranza.", "Atención");

    cbt_.id_tipo_cbte = first_choice(types_, context.param_text("Cbte_Recibo")).text();
    receipt_.id_periodo_caja = first_choice(tills_, context.glo.id_periodo_caja.get()).integer();
    cbt_.fecha_d = today();
    debts_.set_currency(national_currency(context));
    take_type();
    take_customer();
    // Marking comes last because take_customer reloads the debts, and the voucher has to be looked
    // for among them.
    debts_.mark_voucher(id_trans_to_collect_);
    return true;
  }

  std::vector<ui::Choice> receipt_types() {
    // Types with a blank unit serve every unit; when unit_ itself is blank, types are not
    // restricted by unit.
    return choices_of(
        context.sql, &CbtesTipos::id_tipo_cbte,
        typed_receipt_types(context) && only_if(!unit_.empty(), col(&CbtesTipos::id_unid_negocio).in({unit_, ""})));
  }

  ui::Layout layout() override {
    return Column{
        Row{parties().stretch(), identity(), money()},
        debts_.layout(),
        values_group(),
        Form{Entry{"?CBT:OBSERVACION", "&Observación:", cbt_.observacion}.width(60).stretch()},
        Row{Check{"?LOC:IMPRIMIR", "&Imprimir el recibo", print_},
            Buttons{form_ok_button("?OK", "&Aceptar"), cancel_button()}.stretch()},
    };
  }

  ui::Control parties() {
    return Form{
        lookup(Entry{"?CBT:ID_CLIENTE", "&Cliente:", cbt_.id_cliente, "n_6B"}.required().on_accepted([this] {
          // An entry passed over without a change leaves the debts and the focus alone.
          if (window["?CBT:ID_CLIENTE"].touched()) go_to_debts();
        }),
               "?ELEGIRCLIENTE", from(cli_, clientes_elegir),
               Display{"?CLI:RAZON_SOCIAL", "", cli_.razon_social}.width(28)),
        lookup(Entry{"?CBT:ID_COBRADOR", "Cobrador:", cbt_.id_cobrador}.width(6).upper_case(), "?ELEGIRCOBRADOR",
               from(collector_, vendedores_elegir), Display{"?VEN:DESCRIPCION", "", collector_.descripcion}.width(28)),
        DropDown{"?LOC:ID_PERIODO_CAJA", "Ca&ja:", receipt_.id_periodo_caja, tills_}};
  }

  // The number's entry asks proposed_ through a function, so a change of type can open or close
  // it.
  ui::Control identity() {
    return Form{DropDown{"?CBT:ID_TIPO_CBTE", "Tipo:", cbt_.id_tipo_cbte, types_}.on_accepted([this] {
                  if (window["?CBT:ID_TIPO_CBTE"].touched()) take_type();
                }),
                Entry{"?CBT:COMPROBANTE_NRO", "&Número:", number_, "n_8B"}.enabled_when(
                    [this] { return proposed_.numbering().number_is_typed(); }),
                Entry{"?CBT:FECHA_D", "&Fecha:", cbt_.fecha_d}.required()};
  }

  ui::Control money() {
    return Form{
        DropDown{"?CBT:ID_MONEDA", "&Moneda:", cbt_.id_moneda, choices_of(context.sql, &ValoresMonedas::id_moneda)}
            .on_accepted([this] {
              if (window["?CBT:ID_MONEDA"].touched()) debts_.set_currency(cbt_.id_moneda);
            }),
        Entry{"?CBT:COTIZACION", "Coti&zación:", cbt_.cotizacion, "n10.4"}
            .required()
            .enabled_when([this, national = national_currency(context)] { return cbt_.id_moneda != national; })
            .on_accepted([this] { cbt_.cotizacion = checked_rate(context, cbt_.id_moneda, cbt_.cotizacion); })};
  }

  ui::Control values_group() {
    values_.add_to_menu("?VALORES:AGREGAR");
    values_.add_to_menu("?VALORES:BORRAR", keys::del);
    // The amounts come as functions, so they are worked out from receipt_ when shown instead of
    // being fixed when the layout is built.
    const auto total = [](std::string name, std::string label, std::function<Value()> amount) {
      return Display{std::move(name), std::move(label), std::move(amount), "n-14.2"};
    };
    // The first two totals are the two signs of one shortfall, in national currency: at -500 the
    // first shows 0 and the second 500.
    return Group{
        "Valores recibidos", values_.control("?LISTVALORES").lines(3).stretch(0),
        Row{Button{"?VALORES:AGREGAR", "Agregar &valor", [this] { add_value(); }}
                .icon(Icon::add)
                .key(keys::insert)
                .tip("Insert"),
            Button{"?VALORES:BORRAR", "&Borrar",
                   [this] { receipt_.values.erase(receipt_.values.begin() + values_.index()); }}
                .icon(Icon::remove)
                .enabled_when([this] { return values_.has_selection(); }),
            Stretch{},
            Form{total("?LOC:FALTA", "Falta $:", [this] { return max(receipt_.shortfall(), 0); }),
                 total("?LOC:A_CUENTA", "A cuenta $:", [this] { return max(-receipt_.shortfall(), 0); }),
                 total("?LOC:TOTAL_FORMA_PAGO", "Recibido $:", [this] { return valores_totalizar(receipt_.values); })
                     .emphasized()}
                .columns(3)}};
  }

  // An invoice that is being collected needs only Enter, and Enter again for cash.
  bool init() override {
    if (cbt_.id_cliente == 0) return true;
    window["?CBT:ID_CLIENTE"].read_only();
    // A marked voucher already counts as collected, so the focus can go straight to accepting.
    window.select(receipt_.collected().is_zero() ? "?PENDIENTES" : "?OK");
    return true;
  }

  void take_type() {
    const auto type = context.sql.find_or_blank<CbtesTipos>(cbt_.id_tipo_cbte);
    proposed_ = propose_from_type(context, type, cbt_, number_, TypeProposalOptions::of_receipt());
  }

  void take_customer() {
    // The customer's collector replaces the one on screen, and the debts are read for the unit
    // that prime settled.
    cbt_.id_cobrador = context.sql.find_or_blank<Clientes>(cbt_.id_cliente).id_cobrador;
    debts_.reload(unit_);
  }

  void go_to_debts() {
    take_customer();
    if (cbt_.id_cliente != 0) window.select(receipt_.debts.empty() ? "?VALORES:AGREGAR" : "?PENDIENTES");
  }

  bool add_value() {
    // Only a positive shortfall is proposed: with 1000 to collect and 400 received, the next value
    // is offered at 600, and with an excess at 0.
    const ValueProposal proposal{
        .id_periodo_caja = receipt_.id_periodo_caja, .importe = max(receipt_.shortfall(), 0), .pays_a_sale = false};
    if (!valores_ficha(context, receipt_.values, proposal)) return false;
    values_.go_to_last();
    window.select(receipt_.shortfall() > 0 ? "?VALORES:AGREGAR" : "?OK");
    return true;
  }

  bool confirms_payment_on_account() {
    const std::string amount = concat(cbt_.id_moneda, " ", show(receipt_.on_account(), "n17.2"));
    return context.screen.confirm(concat("Quedan ", amount, " sin aplicar.|Desea generar un Pago a Cuenta?"),
                                  "Atención", Icon::question, false);
  }

  // Each false leaves the receipt unsaved. A first value of 400 against 1000 is kept but stops
  // here; once there were values on entry, a remaining shortfall goes on to check_receipt.
  bool take_completed() override {
    // Accepted with no values, it asks for them as "Agregar valor" does: a part typed there is kept as a value, and
    // the clerk goes on to add the rest, with no refusal.
    if (receipt_.values.empty() && receipt_.shortfall() > 0 && (!add_value() || receipt_.shortfall() > 0)) return false;
    // The number that was only proposed may have gone to another workstation by now.
    cbt_.comprobante_nro = number_ == proposed_.number ? 0 : number_;
    // The rate is checked again because the currency can change after the rate's own entry was
    // accepted.
    cbt_.cotizacion = checked_rate(context, cbt_.id_moneda, cbt_.cotizacion);
    check_receipt(context, receipt_);
    // The excess is worked out after the rate is settled, as it divides by it.
    if (!receipt_.on_account().is_zero() && !confirms_payment_on_account()) return false;
    try {
      saved_ = save_receipt(context, receipt_);
    } catch (const DebtChanged&) {
      // The debts on screen no longer hold, so they are read again before the error goes on;
      // saved_ stays empty.
      debts_.reload(unit_);
      throw;
    }
    return true;
  }

  // Only values count as changes; marked debts or an edited header do not.
  bool has_changes() override { return !receipt_.values.empty(); }

  const int id_trans_to_collect_;
  std::string unit_;
  std::vector<ui::Choice> types_;
  std::vector<ui::Choice> tills_;

  Receipt receipt_;
  // An alias of the receipt's header. receipt_ has to be declared before it, and before debts_ and
  // values_, which are built from it.
  Cbtes& cbt_ = receipt_.cbt;
  Clientes cli_;
  Vendedores collector_;
  ProposedNumber proposed_;
  int number_ = 0;
  int print_ = 1;
  std::optional<int> saved_;

  DebtList debts_{context, receipt_};
  ui::QueueList<PaymentValue> values_{receipt_.values, value_columns()};
};

// The receipt is stored by now, and no failure here may make its caller think otherwise.
void print_saved(Context& context, int id_trans) {
  try {
    recibo_imprimir(context, id_trans);
  } catch (const Error& error) {
    context.screen.message(concat("El recibo se guardó, pero no se pudo imprimir.|", error.what()), "Atención",
                           Icon::warning);
  }
}

}  // namespace

std::optional<int> recibos_ficha(Context& context, int id_cliente, int id_trans_to_collect) {
  context.request = InsertRecord;
  ReceiptForm form(context, id_cliente, id_trans_to_collect);
  form.run();
  // Printing waits until the form has finished and the receipt is stored; a cancelled form has no
  // id and prints nothing.
  if (form.saved() && form.wants_print()) print_saved(context, *form.saved());
  return form.saved();
}

}  // namespace zelvor::suite
