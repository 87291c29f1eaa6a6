/*
 * Asks the user for one payment value and appends it to the caller's list. valores_ficha() runs a
 * ValueForm whose controls write into the draft val_ and the three Means, and the handlers of
 * touched fields adjust the amount, rate and instalment that depend on them. On acceptance
 * take_completed() checks the draft, builds a fresh PaymentValue and lets the fill method of its
 * kind, if there is one, check and copy its own fields. The surcharge is written back and the
 * value appended only after that, so a refusal, which throws, leaves the caller's data as it was.
 */
#include "suite/treasury/value_form.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/currencies.h"
#include "suite/data/transitions.h"
#include "suite/data/validation.h"
#include "suite/framework/window_manager.h"
#include "suite/lookups/pick_list.h"
#include "suite/treasury/choices.h"
#include "suite/treasury/coupons.h"
#include "suite/treasury/descriptions.h"
#include "tables/bancos.h"
#include "tables/valores_monedas.h"
#include "tables/valores_tarjetas_cred.h"
#include "tables/valores_tipos.h"

namespace zelvor::suite {
namespace {

constexpr int longest_month = 31;

bool bancos_elegir(Context& context, Bancos& bank) {
  return pick(context, bank, &Bancos::id_banco, "Bancos:Elegir", "Elegir Banco");
}

// The cards, the financing means or the coupon means, told apart by their TIPO_CUPON.
struct Means {
  // The first choice is preselected; with nothing on offer the id stays blank.
  explicit Means(std::vector<ui::Choice> offered) : choices(std::move(offered)) {
    if (!choices.empty()) id = choices.front().value.text();
  }

  // The control is bound to this id, so the Means has to outlive the window that shows it.
  DropDown control(std::string name, std::string label) { return {std::move(name), std::move(label), id, choices}; }

  std::vector<ui::Choice> choices;
  Text<20> id;
};

// values_ and the surcharge pointer lead to the caller's own data, which must outlive the form.
// proposal_ is a constant copy: its importe remains the sum first asked for, from which the change
// and later proposals are worked out.
class ValueForm : public WindowManager {
 public:
  ValueForm(Context& ctx, PaymentValues& values, const ValueProposal& proposal)
      : WindowManager(ctx, "Valores:Ficha", "Ingreso de Valores"),
        values_(values),
        proposal_(proposal),
        choices_(proposal.choices ? *proposal.choices : read_value_choices(ctx.sql, proposal.pays_a_sale)) {}

 private:
  // layout() needs the kind set here, because kinds() puts it first in the list. The rate of 1
  // goes with the national currency, so that national_amount() equals the amount until a foreign
  // one is chosen.
  bool prime() override {
    val_.id_tipo_val = proposal_.means == ProposedMeans::card ? Tipo_Val_Tarjeta : Tipo_Val_Efectivo;
    val_.id_moneda = national_;
    val_.cotizacion = 1;
    val_.importe = proposal_.importe;
    val_.fecha_emision = val_.fecha_acreditacion = today();
    val_.cant_cuotas = 1;
    val_.fecha_primer_vto = today().plus_months(1);
    if (proposal_.surcharge) surcharge_ = *proposal_.surcharge;
    const std::string till = proposal_.till ? *proposal_.till : cajas_descrip(context.sql, proposal_.id_periodo_caja);
    if (!till.empty()) window.title += " - " + till;
    return true;
  }

  ui::Layout layout() override {
    return Column{
        Form{DropDown{"?VAL:ID_TIPO_VAL", "&Forma de pago:", val_.id_tipo_val, kinds()}.on_accepted(
                 when_touched("?VAL:ID_TIPO_VAL", &ValueForm::take_kind)),
             Entry{"?VAL:IMPORTE", "&Importe:", val_.importe, "n-17.2"}.emphasized().on_accepted(
                 when_touched("?VAL:IMPORTE", &ValueForm::take_amount)),
             DropDown{"?VAL:ID_MONEDA", "&Moneda:", val_.id_moneda, choices_.currencies}
                 .enabled_when([this] { return !is(Tipo_Val_Cupon) && !is(Tipo_Val_Financiacion); })
                 .on_accepted(when_touched("?VAL:ID_MONEDA", &ValueForm::take_currency)),
             Entry{"?VAL:COTIZACION", "Coti&zación:", val_.cotizacion, "n12.4"}
                 .required()
                 .visible_when([this] { return is_foreign(); })
                 .on_accepted(when_touched("?VAL:COTIZACION", &ValueForm::take_rate)),
             Display{"?VAL:IMPORTE_MN", "En moneda nacional:", [this] { return national_amount(); }, "n-17.2"}
                 .visible_when([this] { return is_foreign(); }),
             Display{"?LOC:VUELTO", "Vuelto:", [this] { return change(); }, "n-17.2"}.emphasized().visible_when(
                 [this] { return gives_change(); })},
        for_kind(Tipo_Val_Cheque, cheque_group()),
        for_kind(Tipo_Val_Tarjeta, card_group()),
        for_kind(Tipo_Val_Financiacion, financing_group()),
        for_kind(Tipo_Val_Cupon, coupon_group()),
        Stretch{},
        Buttons{ok_button(), cancel_button()},
    };
  }

  Group cheque_group() {
    return {"Cheque",
            Form{lookup(Entry{"?VAL:ID_BANCO", "&Banco:", val_.id_banco, "n_6B"}.required(), "?ELEGIRBANCO",
                        from(bank_, bancos_elegir), Display{"?BAN:DESCRIPCION", "", bank_.descripcion}.width(26)),
                 Entry{"?VAL:VALOR_NRO", "&Número:", val_.valor_nro, "n_9B"}.required(),
                 Entry{"?VAL:FECHA_EMISION", "Fecha de &emisión:", val_.fecha_emision}.required(),
                 Entry{"?VAL:FECHA_ACREDITACION", "Fecha de &cobro:", val_.fecha_acreditacion}.required(),
                 Entry{"?VAL:CUIT", "C&UIT del librador:", val_.cuit, "P##-########-#P"},
                 Check{"?VAL:PROPIO", "Cheque &propio del cliente", val_.propio}}};
  }

  Group card_group() {
    return {"Tarjeta", Form{cards_.control("?VAL:ID_TARJETA", "&Tarjeta:").required(),
                            Entry{"?VAL:TARJETA_NRO", "&Número:", val_.tarjeta_nro}.width(24),
                            Entry{"?VAL:CANT_CUOTAS", "&Cuotas:", val_.cant_cuotas, "n_3"}.required(),
                            surcharge_entry("?VAL:RECARGO")}};
  }

  // "Importe Recargo según forma de Pago" of the sale, which its save adds as a line.
  ui::Control surcharge_entry(const char* name) {
    return Entry{name, "&Recargo:", surcharge_, "n-13.2"}
        .visible_when([this] { return proposal_.surcharge != nullptr; })
        .on_accepted(when_touched(name, &ValueForm::take_surcharge));
  }

  void take_surcharge() {
    // The caller's surcharge is still the one first proposed, since it is overwritten only on
    // acceptance. Taking it off before adding the new one keeps repeated edits from piling up:
    // with 1100 proposed, 100 of it surcharge, typing 150 gives 1100 - 100 + 150 = 1150.
    if (!amount_typed_) val_.importe = proposal_.importe - *proposal_.surcharge + surcharge_;
    propose_instalment();
  }

  // Cards and plans share val_.cant_cuotas and surcharge_ but have controls of their own, and the
  // suffix in the names lets when_touched() ask about the right one.
  Group financing_group() {
    return {"Plan de financiación",
            Form{plans_.control("?VAL:ID_TARJETA:2", "Financie&ra:").required(),
                 Entry{"?VAL:CANT_CUOTAS:2", "&Cuotas:", val_.cant_cuotas, "n_3"}.required().on_accepted(
                     when_touched("?VAL:CANT_CUOTAS:2", &ValueForm::propose_instalment)),
                 Entry{"?VAL:IMP_CUOTA", "Importe de la c&uota:", val_.imp_cuota, "n17.2"}.required(),
                 surcharge_entry("?VAL:RECARGO:2"),
                 Entry{"?VAL:FECHA_PRIMER_VTO", "Primer &vencimiento:", val_.fecha_primer_vto}.required(),
                 Entry{"?VAL:DIA_VTO", "&Día de vencimiento:", val_.dia_vto, "n_2B"}.tip(
                     "En blanco: el día del primer vencimiento")}};
  }

  Group coupon_group() {
    return {"Cupón", Form{Entry{"?VAL:CODIGO_CUPON", "&Código:", val_.codigo_cupon}.width(24).required().on_accepted(
                              when_touched("?VAL:CODIGO_CUPON", &ValueForm::take_coupon)),
                          coupons_.control("?VAL:ID_TARJETA:3", "&Tipo de cupón:").required()}};
  }

  // The kind that the form opens on comes first, and the others follow by their description, so that Down from the
  // opening one reaches every kind.
  std::vector<ui::Choice> kinds() {
    std::vector<ui::Choice> choices = choices_.kinds;
    // The partition has to be stable, or the kinds behind the first could lose their order.
    std::ranges::stable_partition(choices, [this](const ui::Choice& choice) { return is(choice.value.text()); });
    return choices;
  }

  // The groups of every kind exist at once and a condition shows the chosen one, so what was typed
  // under another kind remains in the draft. The kind is captured as a view and needs text that
  // outlives the window, as the Tipo_Val constants do.
  ui::Control for_kind(std::string_view kind, Group group) {
    return group.visible_when([this, kind] { return is(kind); });
  }

  ui::Handler when_touched(std::string_view name, void (ValueForm::*step)()) {
    // The accept-all pass runs these handlers too. Without this test it would mark a merely
    // proposed amount as typed and replace an instalment that the user had corrected.
    return [this, name, step] {
      if (window[name].touched()) (this->*step)();
    };
  }

  // Cash needs only Enter.
  bool init() override {
    window.select(is(Tipo_Val_Tarjeta) ? "?VAL:ID_TARJETA" : "?VAL:IMPORTE");
    return true;
  }

  bool is(std::string_view kind) const { return val_.id_tipo_val == kind; }
  bool is_foreign() const { return val_.id_moneda != national_; }
  Decimal national_amount() const { return val_.importe * val_.cotizacion; }

  void take_kind() {
    // Coupons and financing are in national currency only, and their currency field is disabled,
    // so a foreign currency chosen earlier has to be undone here. take_currency() then brings the
    // rate and the untyped amount into line.
    if (is_foreign() && (is(Tipo_Val_Cupon) || is(Tipo_Val_Financiacion))) {
      val_.id_moneda = national_;
      take_currency();
    }
    propose_instalment();
  }

  // Enter on an amount that leaves change stops to show it; the next Enter takes the value.
  void take_amount() {
    // From here on, changes of currency, rate or surcharge leave the amount alone.
    amount_typed_ = true;
    propose_instalment();
    if (gives_change()) window.select("?OK");
  }

  // Cash handed over beyond what a sale still owes is given back: the value is what stays in the till.
  bool gives_change() const {
    // With 800 owed and 1000 typed in national cash, the change is 200 and take_completed()
    // records 800. A proposal of 0 or less never gives change.
    return proposal_.pays_a_sale && is(Tipo_Val_Efectivo) && !is_foreign() && proposal_.importe > 0 &&
           val_.importe > proposal_.importe;
  }
  Decimal change() const { return gives_change() ? val_.importe - proposal_.importe : Decimal(0); }

  void take_currency() {
    // A new currency discards the previous rate, whereas take_rate() starts from the one typed.
    val_.cotizacion = current_rate(context, val_.id_moneda);
    propose_amount();
  }

  void take_rate() {
    val_.cotizacion = checked_rate(context, val_.id_moneda, val_.cotizacion);
    propose_amount();
  }

  void propose_amount() {
    // The proposal is in national currency, so 1000 at a rate of 250 proposes 4. A zero rate is
    // skipped because it cannot divide.
    if (!amount_typed_ && !val_.cotizacion.is_zero()) val_.importe = proposal_.importe / val_.cotizacion;
  }

  // Without interest, and never adding up to less than the amount.
  void propose_instalment() {
    // Leaves the instalment as it is when there is no count to divide by.
    if (val_.cant_cuotas < 1) return;
    val_.imp_cuota = val_.importe.abs() / val_.cant_cuotas;
    // Rounding to cents may fall short: 100 in 3 gives 33.33, which adds up to 99.99, so the
    // instalment becomes 33.34. The absolute amount keeps the instalment positive for a negative
    // value.
    if (val_.imp_cuota * val_.cant_cuotas < val_.importe.abs()) val_.imp_cuota += 0.01_d;
  }

  void take_coupon() {
    if (val_.codigo_cupon.empty()) return;
    const Money worth = coupon().imp_total;
    // A coupon worth 500 lowers an amount of 800 to 500, fills in an amount of 0 and leaves 300
    // alone. One without a total sets no limit, and the amount stays as typed.
    if (!worth.is_zero() && (val_.importe > worth || val_.importe <= 0)) val_.importe = worth;
  }

  Cbtes coupon() {
    Cbtes found = usable_coupon(context.sql, val_.codigo_cupon, today());
    // Looks for the same coupon among the values already in the caller's list, by its transaction
    // and not by the code typed.
    if (std::ranges::count(values_, found.id_trans, &PaymentValue::id_trans_cupon) != 0) {
      throw Error("Ese cupón ya fue ingresado.", "Atención");
    }
    return found;
  }

  // Moves the focus before throwing, so that the user lands on the field at fault. The refusal
  // text is built by the caller even when the condition holds.
  void require(bool condition, std::string_view field, const std::string& refusal) {
    if (condition) return;
    window.select(field);
    throw Error(refusal, "Atención");
  }

  // Each of these checks the fields of its kind and copies them, so that those typed for another kind are dropped.

  void fill_cheque(PaymentValue& value) {
    require(val_.fecha_acreditacion >= val_.fecha_emision, "?VAL:FECHA_ACREDITACION",
            "La fecha de cobro no puede ser anterior a la de emisión.");
    // Replaces the withdrawn state that take_completed() gives to every new value.
    take_state(transitions::value_born, value.id_estado_valor, value_in_portfolio);
    value.id_banco = val_.id_banco;
    value.valor_nro = val_.valor_nro;
    value.fecha_emision = val_.fecha_emision;
    value.fecha_acreditacion = val_.fecha_acreditacion;
    value.cuit = val_.cuit;
    value.propio = val_.propio;
  }

  void fill_card(PaymentValue& value) {
    const std::optional<std::string> fault = tarjeta_validar(context, cards_.id, val_.tarjeta_nro);
    // value_or() is needed because the argument is evaluated even when there is no fault.
    require(!fault, "?VAL:TARJETA_NRO", fault.value_or(""));
    value.id_tarjeta = cards_.id;
    value.tarjeta_nro = val_.tarjeta_nro;
    value.cant_cuotas = val_.cant_cuotas;
  }

  void fill_financing(PaymentValue& value) {
    // Only the upper end is tested: a day left blank is 0, which the field allows.
    require(val_.dia_vto <= longest_month, "?VAL:DIA_VTO", "El día de vencimiento debe estar entre 1 y 31.");
    value.id_tarjeta = plans_.id;
    value.cant_cuotas = val_.cant_cuotas;
    value.imp_cuota = val_.imp_cuota;
    value.fecha_primer_vto = val_.fecha_primer_vto;
    value.dia_vto = val_.dia_vto;
  }

  void fill_coupon(PaymentValue& value) {
    // Looked up again, since the amount may have been raised after the code was accepted; the
    // total checked and the transaction stored thus come from the same lookup.
    const Cbtes used = coupon();
    require(used.imp_total.is_zero() || val_.importe <= used.imp_total, "?VAL:IMPORTE",
            concat("El cupón vale ", show(used.imp_total, "n17.2"), "."));
    value.id_tarjeta = coupons_.id;
    value.id_trans_cupon = used.id_trans;
    value.codigo_cupon = used.cbte_nro_externo;
  }

  // A zero amount passes only when zero was proposed, and a negative one only when no money is
  // being taken in. The checks common to all kinds come before those of the chosen kind.
  bool take_completed() override {
    require(!val_.importe.is_zero() || proposal_.importe.is_zero(), "?VAL:IMPORTE", "Debe ingresar el importe.");
    // What pays for a sale that is still owed is money taken in; a cheque or a coupon is never less than nothing.
    const bool takes_money_in =
        is(Tipo_Val_Cheque) || is(Tipo_Val_Cupon) || (proposal_.pays_a_sale && proposal_.importe > 0);
    require(val_.importe > 0 || !takes_money_in, "?VAL:IMPORTE", "El importe debe ser mayor a cero.");
    val_.cotizacion = checked_rate(context, val_.id_moneda, val_.cotizacion);
    // This must precede the building of the value, whose importe and importe_mn are both taken
    // from the draft.
    if (gives_change()) val_.importe = proposal_.importe;
    // Starts from a blank value instead of copying val_, which may still hold fields of another
    // kind.
    PaymentValue value{
        .id_tipo_val = val_.id_tipo_val,
        .id_estado_valor = born_in(transitions::value_born, value_withdrawn),
        .importe = val_.importe,
        .id_moneda = val_.id_moneda,
        .cotizacion = val_.cotizacion,
        .importe_mn = national_amount(),
        .id_alias_cta_cont = context.sql.find_or_blank<ValoresTipos>(val_.id_tipo_val).id_alias_cta_cont,
    };
    if (is(Tipo_Val_Cheque)) fill_cheque(value);
    if (is(Tipo_Val_Tarjeta)) fill_card(value);
    if (is(Tipo_Val_Financiacion)) fill_financing(value);
    if (is(Tipo_Val_Cupon)) fill_coupon(value);
    // Cash, cheques and coupons leave the caller's surcharge untouched, even if it was edited
    // before the kind was changed.
    if (proposal_.surcharge && (is(Tipo_Val_Tarjeta) || is(Tipo_Val_Financiacion))) *proposal_.surcharge = surcharge_;
    // Described last, once the fields of its kind are filled in.
    value.descripcion = valor_descrip(context.sql, value);
    values_.push_back(std::move(value));
    return true;
  }

  PaymentValues& values_;
  const ValueProposal proposal_;
  // Read once and kept, because is_foreign() is asked by the visibility conditions after every
  // event.
  const std::string national_ = national_currency(context);

  PaymentValue val_;
  // The draft of the caller's surcharge, shared by the card and financing groups.
  Money surcharge_;
  bool amount_typed_ = false;
  Bancos bank_;
  const ValueChoices choices_;
  // The three Means are built from choices_, so they have to be declared after it.
  Means cards_{choices_.cards};
  Means plans_{choices_.plans};
  Means coupons_{choices_.coupons};
};

}  // namespace

ValueChoices read_value_choices(db::Sql& sql, bool pays_a_sale) {
  const db::Field kind = col(&ValoresTipos::id_tipo_val);
  const db::Field coupon_kind = col(&ValoresTarjetasCred::tipo_cupon);
  // An adjustment is left out in both cases; financing and coupons are left out as well when no
  // sale is being paid.
  return {
      .kinds = choices_of(
          sql, &ValoresTipos::id_tipo_val,
          kind != Tipo_Val_Ajuste && only_if(!pays_a_sale, !kind.in({Tipo_Val_Financiacion, Tipo_Val_Cupon}))),
      .currencies = choices_of(sql, &ValoresMonedas::id_moneda),
      .cards = choices_of(sql, &ValoresTarjetasCred::id_tarjeta, coupon_kind == ""),
      .plans = choices_of(sql, &ValoresTarjetasCred::id_tarjeta, coupon_kind == "F"),
      .coupons = choices_of(sql, &ValoresTarjetasCred::id_tarjeta, coupon_kind.in({"I", "P"})),
  };
}

bool valores_ficha(Context& context, PaymentValues& values, const ValueProposal& proposal) {
  // The form is always run as an insertion, whatever request the context held before.
  context.request = InsertRecord;
  return ValueForm(context, values, proposal).run() == RequestCompleted;
}

}  // namespace zelvor::suite
