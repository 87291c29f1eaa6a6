#include "application_test.h"
#include "sales/receivables/account_unapplication.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

constexpr std::string_view pending = "?QP:PROV_CTACTE";
constexpr std::string_view applied = "?QA:PROV_CTACTE";

class CreditApplication : public ApplicationTest {
 protected:
  // Opens the window on customer 2 and picks the credit of that description.
  void choose_credit(std::string_view description) {
    open("NC:ZELVOR:APLICAR");
    user.type("?CBT:ID_CLIENTE", "2");
    user.pick(description);
  }

  // Applies the first pending row: a credit in pesos asks for no rate, one in dollars at that rate.
  void apply_first(std::string_view rate = {}) {
    user.double_click(pending, 0);
    if (rate.empty()) return;
    user.type("?LOC:COTIZACION", rate);
    user.press("?OK");
  }

  std::string description_of(int id_trans) {
    return db.rows("select descripcion from clientes_ctacte where id_trans = ?", id_trans).at(0).at(0);
  }
};

TEST_F(CreditApplication, ACreditSettlesThePicksInTheirOrderAndKeepsWhatIsLeftOnAccount) {
  const int first = add_invoice({60}, "FAA", 9);
  const int second = add_invoice({30}, "FAA", 8);
  const int third = add_invoice({50}, "FAA", 7);
  const int receipt = pay_on_account(100);
  choose_credit(description_of(receipt));
  EXPECT_EQ(user.column(pending, "Importe Mon. Origen"), (Texts{"60,00", "30,00", "50,00"}));

  apply_first();
  apply_first();
  apply_first();
  EXPECT_EQ(user.column(applied, "Importe Mon. Origen"), (Texts{"60,00", "30,00", "10,00"}));
  // In pesos against pesos, at their own rate.
  EXPECT_EQ(user.column(applied, "Nueva Cotiz."), (Texts{"1,0000", "1,0000", "1,0000"}));
  EXPECT_EQ(user.column(applied, "Dif Cambio"), (Texts{"0,00", "0,00", "0,00"}));
  EXPECT_EQ(user.shown("?LOC:TOTAL"), "100,00");
  // Lowered to 5, the last pick leaves 5 of the credit on account.
  user.click(applied, 2);
  user.type("?LOC:IMPORTE", "5");
  EXPECT_EQ(user.shown("?LOC:TOTAL"), "95,00");
  user.press("?OK");

  EXPECT_EQ(balances(first), (Rows{{"0.00", "2"}, {"60.00", "0.00", "2"}}));
  EXPECT_EQ(balances(second), (Rows{{"0.00", "2"}, {"30.00", "0.00", "2"}}));
  EXPECT_EQ(balances(third), (Rows{{"45.00", "4"}, {"50.00", "45.00", "4"}}));
  EXPECT_EQ(balances(receipt).back(), (Texts{"-100.00", "-5.00", "4"}));
  EXPECT_EQ(db.rows("select id_trans, importe from cbtes_aplica where id_trans_d = ? order by id_trans", receipt),
            (Rows{{"0", "5.00"},
                  {std::to_string(first), "60.00"},
                  {std::to_string(second), "30.00"},
                  {std::to_string(third), "5.00"}}));
  // Nothing was written but balances and links.
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte in ('APP', 'APN', 'DCP', 'DCN')"), (Rows{{"0"}}));
}

// The credit shows the day it falls due, and each pending instalment the day it was issued: each under its own word.
TEST_F(CreditApplication, EachDateShowsUnderTheWordForIt) {
  const int invoice = add_invoice({100}, "FAA", 9);
  db.execute("update clientes_ctacte set fecha = '2026-12-14', fecha_vence = '2027-01-13' where id_trans = ?", invoice);
  const int receipt = pay_on_account(100);
  db.execute("update clientes_ctacte set fecha = '2026-12-20', fecha_vence = '2027-01-19' where id_trans = ?", receipt);
  choose_credit(description_of(receipt));
  EXPECT_EQ(user.control("?CLICTA:FECHA_VENCE_D").look.label, "Fecha Venc.:");
  EXPECT_EQ(user.shown("?CLICTA:FECHA_VENCE_D"), "19/01/2027");
  EXPECT_EQ(user.column(pending, "Fecha"), (Texts{"14/12/2026"}));
  apply_first();
  EXPECT_EQ(user.column(applied, "Fecha"), (Texts{"14/12/2026"}));
}

// Taken back before the save, a pick is whole again and the credit it took is free for the next.
TEST_F(CreditApplication, APickTakenBackIsWholeAgainAndFreesTheCredit) {
  add_invoice({60}, "FAA", 9);
  add_invoice({50}, "FAA", 7);
  choose_credit(description_of(pay_on_account(100)));
  apply_first();
  apply_first();
  EXPECT_EQ(user.shown("?LOC:TOTAL"), "100,00");
  user.double_click(applied, 1);
  EXPECT_EQ(user.rows(pending, {"Importe Mon. Corriente", "Importe Mon. Origen"}), (Rows{{"50,00", "50,00"}}));
  EXPECT_EQ(user.shown("?LOC:TOTAL"), "60,00");
}

// Undone, a payment on account is whole again and applies as it did the first time, keeping what it does not use.
TEST_F(CreditApplication, AnUnappliedPaymentOnAccountAppliesAgain) {
  const int invoice = add_invoice({600});
  const int receipt = pay_on_account(900);
  choose_credit(description_of(receipt));
  apply_first();
  user.press("?OK");
  EXPECT_EQ(balances(receipt).back(), (Texts{"-900.00", "-300.00", "4"}));

  sales::unapply_account(context(), 2);
  EXPECT_EQ(balances(invoice), (Rows{{"600.00", "1"}, {"600.00", "600.00", "1"}}));
  EXPECT_EQ(balances(receipt).back(), (Texts{"-900.00", "-900.00", "1"}));

  choose_credit(description_of(receipt));
  apply_first();
  user.press("?OK");
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"600.00", "0.00", "2"}}));
  EXPECT_EQ(balances(receipt).back(), (Texts{"-900.00", "-300.00", "4"}));
  EXPECT_EQ(db.rows("select id_trans, importe from cbtes_aplica where id_trans_d = ? order by id_trans", receipt),
            (Rows{{"0", "300.00"}, {std::to_string(invoice), "600.00"}}));
}
// The refusal gives the amount with its two places.
// The pick that exhausts the credit takes what is left, whatever the order of the debits' dates.
TEST_F(CreditApplication, TheLaterPickTakesWhatTheEarlierLeft) {
  add_invoice({60}, "FAA", 9);
  add_invoice({30}, "FAA", 8);
  add_invoice({50}, "FAA", 7);
  const int receipt = pay_on_account(100);
  choose_credit(description_of(receipt));
  user.double_click(pending, 2);
  user.double_click(pending, 0);
  EXPECT_EQ(user.rows(applied, {"Importe Mon. Origen"}), (Rows{{"50,00"}, {"50,00"}}));
  EXPECT_EQ(user.column(pending, "Importe Mon. Origen"), (Texts{"30,00"}));
  EXPECT_EQ(user.shown("?LOC:TOTAL"), "100,00");
  user.close();
}

// What is left of one instalment of a credit note stays on account as that instalment's rest, not as its voucher's.
TEST_F(CreditApplication, TheRestOfACreditsInstalmentIsWhatIsLeftOfIt) {
  const int invoice = add_invoice({50});
  const int credit = add_invoice({60, 40}, "NCA");
  choose_credit(description_of(credit));
  EXPECT_EQ(user.shown("?CLICTA:SALDO"), "60,00");
  apply_first();
  user.press("?OK");
  ASSERT_FALSE(user.has_window());
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"50.00", "0.00", "2"}}));
  EXPECT_EQ(balances(credit), (Rows{{"50.00", "4"}, {"-60.00", "-10.00", "4"}, {"-40.00", "-40.00", "1"}}));
  EXPECT_EQ(db.rows("select item_d, importe from cbtes_aplica where id_trans = 0 and id_trans_d = ?", credit),
            (Rows{{"1", "10.00"}}));
}

TEST_F(CreditApplication, AnAmountCanOnlyBeLoweredAndNeverBelowZero) {
  add_invoice({449.60_d});
  const int credit = add_invoice({500}, "NCA");
  choose_credit(description_of(credit));
  apply_first();
  user.type("?LOC:IMPORTE", "449.61");
  EXPECT_EQ(user.answer(), "No puede aplicar un importe mayor a: 449.60");
  user.type("?LOC:IMPORTE", "-1");
  EXPECT_EQ(user.answer(), "El importe no puede ser inferior a 0 (cero).");
  user.type("?LOC:IMPORTE", "449.60");
  EXPECT_EQ(user.column(applied, "Importe Mon. Origen"), (Texts{"449,60"}));
  // Taken back, it is wholly open again.
  user.double_click(applied, 0);
  EXPECT_EQ(user.column(pending, "Importe Mon. Origen"), (Texts{"449,60"}));
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Debe aplicar algún Comprobante.");
}

TEST_F(CreditApplication, ANewRateWritesADifferenceVoucherWithTheCreditsNumber) {
  const int invoice = add_invoice({200}, "FAA", 5, "DOL");
  const int credit = add_invoice({200}, "NCA", 2, "DOL");
  const std::string number = db.rows("select comprobante_nro from cbtes where id_trans = ?", credit).at(0).at(0);
  const int before = last_id();
  choose_credit(description_of(credit));
  apply_first("990");
  // 200 at 990 instead of the invoice's 900.
  EXPECT_EQ(user.column(applied, "Dif Cambio"), (Texts{"18.000,00"}));
  user.press("?OK");

  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"200.00", "0.00", "2"}}));
  EXPECT_EQ(balances(credit), (Rows{{"0.00", "2"}, {"-200.00", "0.00", "2"}}));
  EXPECT_EQ(written_after(before), (Rows{{"DCP", number, "18000.00", "18000.00", "0.00", "2"}}));
}

TEST_F(CreditApplication, WithoutDifferencesOnlyTheBalancesMove) {
  add_invoice({200}, "FAA", 5, "DOL");
  const int credit = add_invoice({200}, "NCA", 2, "DOL");
  const int before = last_id();
  choose_credit(description_of(credit));
  apply_first("990");
  user.check("?LOC:GENERARDIF", false);
  user.press("?OK");
  EXPECT_EQ(written_after(before), Rows{});
}

// What a receipt collected at another rate of an instalment it left open is settled with the rest of it, or, without
// differences, left waiting for the currency application; its voucher waits for its other instalment's difference.
TEST_F(CreditApplication, TheRestOfAnInstalmentCollectedInPartAtAnotherRateSettlesThatPartsDifferenceToo) {
  struct Case {
    bool differences;
    Rows written;
    std::string second_state;
  };
  for (const auto& [differences, written, second_state] :
       {Case{false, {}, "4"}, Case{true, {{"DCN", "", "3500.00", "-3500.00", "0.00", "2"}}, "2"}}) {
    SCOPED_TRACE(differences);
    const int invoice = collected_in_part_at_another_rate();
    ASSERT_EQ(balances(invoice), (Rows{{"30.00", "1"}, {"100.00", "0.00", "4"}, {"50.00", "30.00", "4"}}));

    const int credit = add_invoice({30}, "NCA", 2, "DOL");
    db.execute("update cbtes set cotizacion = 950 where id_trans = ?", credit);
    const std::string number = db.rows("select comprobante_nro from cbtes where id_trans = ?", credit).at(0).at(0);
    const int before = last_id();
    choose_credit(description_of(credit));
    EXPECT_EQ(user.rows(pending, {"Cuota", "Importe Mon. Corriente", "Importe Mon. Origen"}),
              (Rows{{"2", "32.000,00", "30,00"}}));
    apply_first("950");
    // 30 dollars at 50 pesos less, and the 20 collected at 100 less.
    EXPECT_EQ(user.column(applied, "Dif Cambio"), (Texts{"-3.500,00"}));
    user.check("?LOC:GENERARDIF", differences);
    user.press("?OK");
    ASSERT_FALSE(user.has_window());

    EXPECT_EQ(written_after(before), numbered(written, number));
    EXPECT_EQ(balances(invoice), (Rows{{"0.00", "4"}, {"100.00", "0.00", "4"}, {"50.00", "0.00", second_state}}));
    EXPECT_EQ(balances(credit), (Rows{{"0.00", "2"}, {"-30.00", "0.00", "2"}}));
    if (differences) continue;
    // The currency application books what the receipt left of both instalments.
    open("NC:ZELVOR:APLICAR:DIFCAMBIO");
    user.type("?CBT:ID_CLIENTE", "2");
    user.close();
    EXPECT_THAT(user.answer(), HasSubstr("Debe elegir una Nota de Crédito/Débito o Pago a Cuenta"));
    EXPECT_EQ(user.rows(pending, {"Cuota", "Importe Mon. Corriente"}), (Rows{{"1", "10.000,00"}, {"2", "2.000,00"}}));
    user.close();
    ASSERT_FALSE(user.has_window());
  }
}

// A receipt in dollars at the day's rate collected 40 of a dollar invoice of 100 at 1000: the credit note that
// settles the other 60 at the invoice's rate books the 4 000 that the receipt took beyond the invoice, so that under
// the settled invoice the account's cancelled list comes to nothing.
TEST_F(CreditApplication, TheRestOfAnInstalmentThatADollarReceiptCollectedInPartBooksThatPartsDifference) {
  const int invoice = add_invoice({100}, "FAA", 6, "DOL");
  db.execute("update cbtes set cotizacion = 1000 where id_trans = ?", invoice);
  const int receipt = testing::collect(context(), {40}, 2, "DOL", 1100);
  const int credit = add_invoice({60}, "NCA", 2, "DOL");
  db.execute("update cbtes set cotizacion = 1000 where id_trans = ?", credit);
  const std::string number = db.rows("select comprobante_nro from cbtes where id_trans = ?", credit).at(0).at(0);
  const int before = last_id();
  choose_credit(description_of(credit));
  EXPECT_EQ(user.rows(pending, {"Cuota", "Importe Mon. Corriente", "Importe Mon. Origen"}),
            (Rows{{"1", "56.000,00", "60,00"}}));
  apply_first("1000");
  EXPECT_EQ(user.column(applied, "Dif Cambio"), (Texts{"4.000,00"}));
  user.press("?OK");
  ASSERT_FALSE(user.has_window());

  EXPECT_EQ(written_after(before), numbered({{"DCP", "", "4000.00", "4000.00", "0.00", "2"}}, number));
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"100.00", "0.00", "2"}}));
  open("CLIENTES_CTACTE");
  user.type("?LOC:ID_CLIENTE", "2");
  user.tab("2) Canceladas");
  EXPECT_EQ(user.rows("?QCOMPLETAS", {"Trans.", "Debe", "Haber", "Saldo"}),
            (Rows{{std::to_string(invoice), "100.000,00", "", "100.000,00"},
                  {std::to_string(receipt), "", "44.000,00", "56.000,00"},
                  {std::to_string(credit), "", "60.000,00", "-4.000,00"},
                  {std::to_string(before + 1), "4.000,00", "", "0,00"}}));
  EXPECT_EQ(user.shown("?LOC:SALDO_C"), "0,00");
}

TEST_F(CreditApplication, OnlyDebitsOfTheCreditsCurrencyAndBusinessUnitAreOffered) {
  add_invoice({100}, "FAA", 5, "DOL");
  add_invoice({70});
  const int other_unit = add_invoice({80});
  db.execute("update cbtes_tipos set id_unid_negocio = 'OTRA' where id_tipo_cbte = 'FAB'");
  db.execute("update cbtes set id_tipo_cbte = 'FAB' where id_trans = ?", other_unit);
  const int credit = add_invoice({100}, "NCA");
  choose_credit(description_of(credit));
  EXPECT_EQ(user.column(pending, "Importe Mon. Origen"), (Texts{"70,00"}));
  audited = false;
}

TEST_F(CreditApplication, CustomerOneTakesNoApplicationsAndACancelledPickClosesTheWindow) {
  open("NC:ZELVOR:APLICAR");
  user.type("?CBT:ID_CLIENTE", "1");
  EXPECT_EQ(user.answer(), "No se puede generar aplicaciones al Cliente 1");
  user.type("?CBT:ID_CLIENTE", "2");
  user.close();
  EXPECT_THAT(user.answer(), HasSubstr("Debe elegir una Nota de Crédito o Pago a Cuenta"));
  EXPECT_FALSE(user.has_window());
}

TEST_F(CreditApplication, AnInstalmentCollectedMeanwhileFailsTheSaveAndChangesNothing) {
  const int invoice = add_invoice({60});
  const int credit = add_invoice({100}, "NCA");
  choose_credit(description_of(credit));
  apply_first();
  collect({60});
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Ocurrio un error al guardar."));
  EXPECT_EQ(balances(credit), (Rows{{"100.00", "1"}, {"-100.00", "-100.00", "1"}}));
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"60.00", "0.00", "2"}}));
  EXPECT_TRUE(user.has_window());
}

}  // namespace
}  // namespace zelvor::testing
