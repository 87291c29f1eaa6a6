/*
 * Drives the form for entering a payment value as a user would, by keys, typed fields and buttons,
 * and checks what it leaves behind. A test calls ask to open the form, works on it through user,
 * and reads the values and the result once the form has closed. The list of values lives as long
 * as the fixture, so a second ask in the same test starts with what the first one added.
 */
#include "suite/treasury/value_form.h"

#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "support/program/program_test.h"

namespace zelvor::suite {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test gets a fresh fixture, so values starts empty and added starts false.
class ValueForm : public testing::ProgramTest {
 protected:
  // The form is still open when this returns, so the lambda keeps its own copy of the proposal,
  // which callers pass as a temporary. A surcharge pointer in it is copied as a pointer: the Money
  // it points to must outlive the form.
  void ask(const ValueProposal& proposal) {
    start([=, this](Context& context) { added = valores_ficha(context, values, proposal); });
  }

  // Each coupon is worth 50, and its code is kept in cbte_nro_externo. Without an expiry a default
  // Date is stored.
  void add_coupon(int id_trans, std::string_view code, int state, Date expiry = {}) {
    db.execute(
        "insert into cbtes (id_trans, id_tipo_cbte, cbte_nro_externo, id_estado_cbte, fecha_venc, imp_total)"
        " values (?, 'CUPO', ?, ?, ?, 50)",
        id_trans, code, state, expiry);
  }

  PaymentValues values;
  bool added = false;
};

TEST_F(ValueForm, EnterAloneTakesTheProposedCash) {
  ask({.id_periodo_caja = 1, .importe = 1210.5_d});
  EXPECT_EQ(user.title(), "Ingreso de Valores - Caja Central");
  user.key(ui::keys::enter);

  EXPECT_TRUE(added);
  // The whole list is compared, so a second value would fail the test as well as a wrong field.
  EXPECT_EQ(values, (PaymentValues{{.id_tipo_val = "EFE",
                                    .id_estado_valor = 1,
                                    .descripcion = "Efectivo",
                                    .importe = 1210.5_d,
                                    .id_moneda = "PES",
                                    .cotizacion = 1,
                                    .importe_mn = 1210.5_d,
                                    .id_alias_cta_cont = 1101}}));
}

TEST_F(ValueForm, DownFromTheKindItOpensOnReachesEveryKind) {
  // The first of kinds is the one that the form opens on; the rest follow in the order in which
  // Down reaches them.
  struct Case {
    ValueProposal proposal;
    testing::Texts kinds;
  };
  for (const auto& [proposal, kinds] : {
           Case{{.importe = 100, .pays_a_sale = false}, {"Efectivo", "Cheque de terceros", "Tarjeta"}},
           Case{{.importe = 100, .means = ProposedMeans::card},
                {"Tarjeta", "Cheque de terceros", "Cupón de descuento", "Efectivo", "Financiación"}},
       }) {
    ask(proposal);
    user.focus("?VAL:ID_TIPO_VAL");
    // The kind shown before any key counts as the first, so the loop presses Down one time fewer
    // than there are kinds.
    testing::Texts reached{user.shown("?VAL:ID_TIPO_VAL")};
    for (std::size_t step = 1; step < kinds.size(); ++step) {
      user.key(ui::keys::down);
      reached.push_back(user.shown("?VAL:ID_TIPO_VAL"));
    }
    EXPECT_EQ(reached, kinds);
    // Closes the form without a value, so that the next case can open its own.
    user.key(ui::keys::escape);
  }
}

TEST_F(ValueForm, AZeroAmountIsRefusedAndCancellingAddsNothing) {
  ask({.importe = 100});
  user.type("?VAL:IMPORTE", "0");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Debe ingresar el importe.");
  user.key(ui::keys::escape);
  EXPECT_FALSE(added);
  EXPECT_THAT(values, IsEmpty());
}

// A sale that is still owed takes money in, by whatever means; one that owes the customer may give it back.
TEST_F(ValueForm, AValueForASaleKeepsTheDirectionOfWhatIsOwed) {
  // An empty answer marks the case that the form must accept.
  struct Case {
    Money owed;
    std::string kind, typed, answer;
  };
  for (const auto& [owed, kind, typed, answer] : {
           Case{100, "Efectivo", "-5", "El importe debe ser mayor a cero."},
           Case{100, "Tarjeta", "-5", "El importe debe ser mayor a cero."},
           Case{-20, "Efectivo", "-20", ""},
       }) {
    SCOPED_TRACE(concat(owed, " ", kind, " ", typed));
    // The accepted case leaves its value in the list; without clearing, a case added after it
    // would read the old one at index 0.
    values.clear();
    ask({.importe = owed});
    user.choose("?VAL:ID_TIPO_VAL", kind);
    user.type("?VAL:IMPORTE", typed);
    user.press("?OK");
    if (answer.empty()) {
      EXPECT_EQ(values.at(0).importe, *Decimal::parse(typed));
      continue;
    }
    EXPECT_EQ(user.answer(), answer);
    // A refusal leaves the form open on the field to correct, hence the Escape that follows.
    EXPECT_EQ(user.focused(), "?VAL:IMPORTE");
    user.key(ui::keys::escape);
    EXPECT_THAT(values, IsEmpty());
  }
}

// The proposal of 150000 shows as 150,00, a rate of 1000. A typed 100,01 then stays as it is when
// the rate changes, and only its national amount follows: 100.01 * 1000.5555 = 100065.555555,
// rounded to 100065.56.
TEST_F(ValueForm, AForeignCurrencyConvertsTheProposalButNotATypedAmount) {
  ask({.importe = 150000});
  user.choose("?VAL:ID_MONEDA", "Dólares");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "150,00");
  user.type("?VAL:IMPORTE", "100,01");
  user.type("?VAL:COTIZACION", "0");
  // The zero rate is refused as soon as it is typed, before OK is pressed.
  EXPECT_EQ(user.answer(), "La cotización debe ser mayor que cero.");
  user.type("?VAL:COTIZACION", "1000,5555");
  user.press("?OK");
  EXPECT_EQ(values.at(0).importe, 100.01_d);
  EXPECT_EQ(values.at(0).importe_mn, 100065.56_d);
}

TEST_F(ValueForm, AChequeNeedsItsDataAndGoesIntoThePortfolio) {
  ask({.importe = 500});
  user.choose("?VAL:ID_TIPO_VAL", "Cheque de terceros");
  user.type("?VAL:ID_BANCO", "1");
  // The bank alone is not enough: OK moves the focus to the missing cheque number.
  user.press("?OK");
  EXPECT_EQ(user.focused(), "?VAL:VALOR_NRO");
  user.type("?VAL:VALOR_NRO", "4512");
  // Dates are reckoned from today, so the test does not age: yesterday is refused, a month ahead
  // is accepted.
  user.type("?VAL:FECHA_ACREDITACION", show(today() - 1, "d6"));
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("fecha de cobro"));
  user.type("?VAL:FECHA_ACREDITACION", show(today() + 30, "d6"));
  user.press("?OK");

  const PaymentValue& cheque = values.at(0);
  EXPECT_EQ(cheque.descripcion, "Cheque Nro. 4512 Banco del Litoral Unido");
  EXPECT_EQ(cheque.id_estado_valor, value_in_portfolio);
  EXPECT_EQ(cheque.fecha_acreditacion, today() + 30);
  EXPECT_EQ(cheque.id_alias_cta_cont, 1102);
}

TEST_F(ValueForm, ACardsNumberIsCheckedAndOnlyItsEndIsDescribed) {
  ask({.importe = 500, .means = ProposedMeans::card});
  // By the Luhn sum this number gives 31, which is not a multiple of ten; with a final 1 it gives
  // 30 and is accepted.
  user.type("?VAL:TARJETA_NRO", "4111111111111112");
  user.press("?OK");
  // Answers the refusal without checking its wording, so that typing can go on.
  user.answer();
  user.type("?VAL:TARJETA_NRO", "4111111111111111");
  user.press("?OK");
  EXPECT_EQ(values.at(0).id_tarjeta, "TCRED");
  EXPECT_EQ(values.at(0).descripcion, "Tarjeta de crédito 1111");
}

// The instalment is rounded up so that the plan covers the amount: 100 / 3 becomes 33.34, and
// three of them make 100.02. The card number typed before the change of kind must not stay in the
// value.
TEST_F(ValueForm, APlanCoversTheAmountAndDropsWhatWasTypedForAnotherKind) {
  ask({.importe = 100, .means = ProposedMeans::card});
  user.type("?VAL:TARJETA_NRO", "4111111111111111");
  user.choose("?VAL:ID_TIPO_VAL", "Financiación");
  user.type("?VAL:CANT_CUOTAS:2", "3");
  user.press("?OK");

  const PaymentValue& plan = values.at(0);
  EXPECT_EQ(plan.id_tarjeta, "CREDI");
  EXPECT_EQ(plan.imp_cuota, 33.34_d);
  EXPECT_EQ(plan.fecha_primer_vto, today().plus_months(1));
  EXPECT_EQ(plan.tarjeta_nro, "");
}

// A sale of 1.000,00 paid in three instalments that cost 150,00 more: the plan covers 1.150,00, and the sale is told
// its surcharge.
TEST_F(ValueForm, ThePlansSurchargeGoesBackToTheSaleAndIntoTheAmount) {
  Money surcharge;
  ask({.importe = 1000, .means = ProposedMeans::card, .surcharge = &surcharge});
  user.choose("?VAL:ID_TIPO_VAL", "Financiación");
  user.type("?VAL:CANT_CUOTAS:2", "3");
  user.type("?VAL:RECARGO:2", "150");
  // The amount and the instalment follow the surcharge while the form is still open: 1150 / 3 =
  // 383.33..., rounded up to 383,34.
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "1.150,00");
  EXPECT_EQ(user.shown("?VAL:IMP_CUOTA"), "383,34");
  user.press("?OK");
  EXPECT_EQ(values.at(0).importe, 1150);
  EXPECT_EQ(surcharge, 150);
}

TEST_F(ValueForm, ACouponMustBeLiveAndIsUsedOnceForNoMoreThanItIsWorth) {
  add_coupon(1, "USADO", Est_Cbte_Canjeado);
  add_coupon(2, "NULO", Est_Cbte_Anulado);
  add_coupon(3, "VIEJO", Est_Cbte_Pendiente, today() - 1);
  // Expiring today still counts as live; the coupon that expired yesterday does not.
  add_coupon(4, "BUENO", Est_Cbte_Pendiente, today());
  ask({.importe = 1000});
  user.choose("?VAL:ID_TIPO_VAL", "Cupón de descuento");
  // Each code is refused when it is typed, and the form stays open for the next one.
  for (const auto& [code, reason] :
       {std::pair{"OTRO", "no existe"}, {"USADO", "canjeado"}, {"NULO", "anulado"}, {"VIEJO", "venció"}}) {
    user.type("?VAL:CODIGO_CUPON", code);
    EXPECT_THAT(user.answer(), HasSubstr(reason));
  }
  user.type("?VAL:CODIGO_CUPON", "BUENO");
  // The coupon lowers the proposed 1000 to its own worth, and one cent more is refused.
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "50,00");
  user.type("?VAL:IMPORTE", "50,01");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "El cupón vale 50,00.");
  user.type("?VAL:IMPORTE", "50");
  user.press("?OK");
  EXPECT_EQ(values.at(0).id_trans_cupon, 4);

  // The list is not cleared here: it still holds coupon 4, which is why the same code is refused
  // the second time.
  ask({.importe = 950});
  user.choose("?VAL:ID_TIPO_VAL", "Cupón de descuento");
  user.type("?VAL:CODIGO_CUPON", "BUENO");
  EXPECT_EQ(user.answer(), "Ese cupón ya fue ingresado.");
}

}  // namespace
}  // namespace zelvor::suite
