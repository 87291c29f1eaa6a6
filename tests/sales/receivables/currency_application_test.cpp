/*
 * Exercises the window that applies a voucher in one currency to vouchers in another, and books
 * the exchange difference that arises. A test creates vouchers, sets their rates directly in the
 * database, chooses one voucher, moves pending rows to the applied list at a new rate and saves.
 * It then checks balances, states and the vouchers written after the id noted beforehand.
 * Differences follow one sum: pesos applied or collected, less the same dollars at the invoice's
 * own rate. The base fixture audits the books when each test ends, so direct updates must leave
 * them consistent.
 */
#include "application_test.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

// A double click takes a row from the pending list to the applied one, and a double click there
// takes it back. Rows move up when one leaves, which is why row 0 is often used repeatedly.
constexpr std::string_view pending = "?QP:PROV_CTACTE";
constexpr std::string_view applied = "?QA:PROV_CTACTE";

class CurrencyApplication : public ApplicationTest {
 protected:
  // A dollar voucher at 3 pesos the dollar.
  int dollars(const std::vector<Decimal>& instalments, std::string_view type = "FAA") {
    // For a credit note the instalments are still given as positive numbers, and its account rows
    // come out negative: 1000 as NCA is stored as -1000.00.
    const int id = add_invoice(instalments, type, 6, "DOL");
    // The add_invoice() helper takes no rate, so it is set afterwards, and before a window loads
    // the voucher.
    db.execute("update cbtes set cotizacion = 3 where id_trans = ?", id);
    return id;
  }

  void choose(int id_trans) {
    open("NC:ZELVOR:APLICAR:DIFCAMBIO");
    user.type("?CBT:ID_CLIENTE", "2");
    // The voucher is picked by the description of the first account row found. The query asks for
    // no order, so this suits vouchers with a single instalment.
    user.pick(db.rows("select descripcion from clientes_ctacte where id_trans = ?", id_trans).at(0).at(0));
  }

  // Applies the first pending row at that rate, and takes or types its national amount.
  void apply_first(std::string_view rate, std::string_view national = {}) {
    user.double_click(pending, 0);
    user.type("?LOC:COTIZACION", rate);
    // The first OK accepts the rate and the second the amount. Without a typed amount the whole
    // row is applied: 1000 dollars at 3.5 become 3.500,00 pesos.
    user.press("?OK");
    if (!national.empty()) user.type("?LOC:IMPORTE", national);
    user.press("?OK");
  }

  // Entries are gathered by voucher type, not by id, so a test that compares them must have
  // written just one voucher of that type.
  Rows entry_of(std::string_view type) {
    return db.rows(
        "select e.alias, e.debe, e.haber from cbtes_ctas_contables e join cbtes c on c.id_trans = e.id_trans"
        " where c.id_tipo_cbte = ? order by e.item",
        type);
  }
};

TEST_F(CurrencyApplication, ANationalCreditSettlesADollarInvoiceAtANewRateWithItsDifference) {
  const int invoice = dollars({1000});
  const int credit = add_invoice({3500}, "NCA", 2);
  const int before = last_id();
  choose(credit);
  EXPECT_EQ(user.rows(pending, {"Mon.", "Importe Mon. Corriente", "Importe Mon. Origen"}),
            (Rows{{"DOL", "3.000,00", "1.000,00"}}));
  // The invoice stands at 1000 x 3 = 3.000 pesos and is settled at 1000 x 3.5 = 3.500, which uses
  // up the credit and leaves a difference of 500.
  apply_first("3.5");
  EXPECT_EQ(user.rows(applied, {"Importe Mon. Corriente", "Importe Mon. Origen", "Dif. de Cambio"}),
            (Rows{{"3.500,00", "1.000,00", "500,00"}}));
  EXPECT_EQ(user.shown("?LOC:TOTAL"), "3.500,00");
  user.press("?OK");

  EXPECT_EQ(balances(credit), (Rows{{"0.00", "2"}, {"-3500.00", "0.00", "2"}}));
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"1000.00", "0.00", "2"}}));
  // One number for the whole save; the dollar invoice's application is in dollars.
  EXPECT_EQ(written_after(before), (Rows{{"APP", "1", "3500.00", "3500.00", "0.00", "2"},
                                         {"APN", "1", "1000.00", "-1000.00", "0.00", "2"},
                                         {"DCP", "1", "500.00", "500.00", "0.00", "2"}}));
  EXPECT_EQ(db.rows("select id_moneda, cotizacion from cbtes where id_trans > ? order by id_trans", before),
            (Rows{{"PES", "1.0000"}, {"DOL", "3.5000"}, {"PES", "1.0000"}}));
  EXPECT_EQ(entry_of("DCP"), (Rows{{"1201", "0.00", "500.00"}, {"4201", "500.00", "0.00"}}));
}

TEST_F(CurrencyApplication, APesoPaymentOnAccountSettlesPartOfADollarInvoice) {
  const int invoice = dollars({1000});
  const int receipt = pay_on_account(2000);
  choose(receipt);
  // 1750 pesos at 3.5 settle 500 dollars. At the invoice's rate those were worth 1500, so 250 is
  // the difference, and another 250 of the 2000 received stays on account.
  apply_first("3.5", "1750");
  EXPECT_EQ(user.rows(applied, {"Importe Mon. Origen", "Dif. de Cambio"}), (Rows{{"500,00", "250,00"}}));
  user.press("?OK");

  EXPECT_EQ(balances(invoice), (Rows{{"500.00", "1"}, {"1000.00", "500.00", "4"}}));
  EXPECT_EQ(balances(receipt).back(), (Texts{"-2000.00", "-250.00", "4"}));
  // What the receipt still has on account.
  EXPECT_EQ(db.rows("select importe from cbtes_aplica where id_trans = 0 and id_trans_d = ?", receipt),
            (Rows{{"250.00"}}));
  EXPECT_EQ(entry_of("DCP"), (Rows{{"1201", "0.00", "250.00"}, {"4201", "250.00", "0.00"}}));
}

// An instalment's part is booked at its voucher's rate to the cent, and its difference is the rest of what was
// applied: together they are what the payment gave, not a cent more.
// Taken back, a row is whole again at the national amount it was loaded with, whatever rate it was applied at.
TEST_F(CurrencyApplication, ARowTakenBackIsWholeAgainAndLeavesTheTotal) {
  dollars({1000});
  const int receipt = pay_on_account(2000);
  choose(receipt);
  apply_first("3.5", "1750");
  EXPECT_EQ(user.shown("?LOC:TOTAL"), "1.750,00");
  user.double_click(applied, 0);
  EXPECT_EQ(user.rows(applied, {"Importe Mon. Origen"}), (Rows{}));
  // The row returns with its full 1000 dollars at the invoice's rate of 3, and neither the 500
  // applied nor the rate of 3.5 leaves a trace.
  EXPECT_EQ(user.rows(pending, {"Mon.", "Importe Mon. Corriente", "Importe Mon. Origen"}),
            (Rows{{"DOL", "3.000,00", "1.000,00"}}));
  EXPECT_EQ(user.shown("?LOC:TOTAL"), "0,00");
}

TEST_F(CurrencyApplication, APartAndItsDifferenceAddUpToWhatWasAppliedToTheCent) {
  const int invoice = dollars({304.63_d, 786.15_d});
  db.execute("update cbtes set cotizacion = 957.5 where id_trans = ?", invoice);
  const int receipt = pay_on_account(400000);
  choose(receipt);
  // The first instalment leaves the pending list once applied, so the second call finds the other
  // one in row 0.
  apply_first("1000");
  apply_first("1000", "95370");
  // 304,63 dollars at 957.5 are 291.683,225, booked as 291.683,23, and the difference is what
  // remains of 304.630,00: 12.946,77. Rounding 304,63 x 42.5 by itself would give 12.946,78, a
  // cent more than was paid. The second row works the same way: 95.370,00 less 91.316,78 is
  // 4.053,22.
  EXPECT_EQ(user.rows(applied, {"Importe Mon. Corriente", "Importe Mon. Origen", "Dif. de Cambio"}),
            (Rows{{"304.630,00", "304,63", "12.946,77"}, {"95.370,00", "95,37", "4.053,22"}}));
  user.press("?OK");

  EXPECT_EQ(balances(receipt).back(), (Texts{"-400000.00", "0.00", "2"}));
  EXPECT_EQ(db.rows("select sum(imp_total) from cbtes where id_tipo_cbte = 'DCP'"), (Rows{{"16999.99"}}));
}

TEST_F(CurrencyApplication, ADollarCreditWorthMoreNowLowersWhatIsOwed) {
  const int invoice = add_invoice({3500});
  const int receipt = dollars({1000}, "NCA");
  const int before = last_id();
  // Here the chosen voucher is the debit, so the pending list offers the dollar credit. It was
  // worth 3000 pesos at 3 and covers 3500 at 3.5, and the extra 500 goes to a negative difference
  // voucher.
  choose(invoice);
  apply_first("3.5");
  user.press("?OK");
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"3500.00", "0.00", "2"}}));
  EXPECT_EQ(balances(receipt), (Rows{{"0.00", "2"}, {"-1000.00", "0.00", "2"}}));
  EXPECT_EQ(written_after(before), (Rows{{"APN", "1", "3500.00", "-3500.00", "0.00", "2"},
                                         {"APP", "1", "1000.00", "1000.00", "0.00", "2"},
                                         {"DCN", "1", "500.00", "-500.00", "0.00", "2"}}));
}

// A receipt that collects an instalment whole at another rate than its voucher's leaves its exchange difference to
// this window, which books it alone: it needs no voucher to apply, and takes nothing from one that is chosen.
TEST_F(CurrencyApplication, SettlesOnceTheDifferenceOfAnInstalmentThatAReceiptCollectedWholeAtAnotherRate) {
  // `cash` must equal the invoice's 100 dollars at `receipt_rate`, so that the receipt collects
  // the instalment whole. The pending row shows invoice value less pesos collected, the opposite
  // sign of `difference`: 100.000 - 90.000 is 10.000,00 pending and -10.000,00 as difference.
  struct Case {
    std::string invoice_rate, receipt_rate, cash;
    bool chooses_a_voucher;
    Texts pending_row;
    std::string difference;
    Rows difference_voucher;
    Rows entry;
  };
  const std::vector<Case> cases{
      {"1000",
       "900",
       "90000",
       false,
       {"DOL", "10.000,00", "0,00"},
       "-10.000,00",
       {{"DCN", "1", "10000.00", "-10000.00", "0.00", "2"}},
       {{"1201", "10000.00", "0.00"}, {"4202", "0.00", "10000.00"}}},
      {"900",
       "1000",
       "100000",
       true,
       {"DOL", "-10.000,00", "0,00"},
       "10.000,00",
       {{"DCP", "1", "10000.00", "10000.00", "0.00", "2"}},
       {{"1201", "0.00", "10000.00"}, {"4201", "10000.00", "0.00"}}},
  };
  // Both cases share one database. The first must end with its invoice settled, or its row would
  // turn up in the second case's pending list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.invoice_rate + " collected at " + c.receipt_rate);
    const int invoice = add_invoice({100}, "FAA", 6, "DOL");
    db.execute("update cbtes set cotizacion = ? where id_trans = ?", c.invoice_rate, invoice);
    collect_on_exchange_receipt(c.receipt_rate, c.cash);
    // The instalment owes nothing, yet it stays in state 4 and its voucher in state 1 until the
    // difference is booked; afterwards both are in state 2.
    ASSERT_EQ(balances(invoice), (Rows{{"0.00", "1"}, {"100.00", "0.00", "4"}}));

    // Zero stands for no voucher chosen. The second case chooses an invoice, a debit, because the
    // amount pending there is negative.
    const int chosen = c.chooses_a_voucher ? add_invoice({500}) : 0;
    const int before = last_id();
    if (chosen != 0) {
      choose(chosen);
    } else {
      open("NC:ZELVOR:APLICAR:DIFCAMBIO");
      user.type("?CBT:ID_CLIENTE", "2");
      user.close();
      EXPECT_THAT(user.answer(), HasSubstr("Debe elegir una Nota de Crédito/Débito o Pago a Cuenta"));
    }
    EXPECT_EQ(user.rows(pending, {"Mon.", "Importe Mon. Corriente", "Importe Mon. Origen"}), (Rows{c.pending_row}));
    // With no dollars left to settle, the row goes straight across: no rate or amount is asked
    // for, and the total stays at zero.
    user.double_click(pending, 0);
    EXPECT_EQ(user.rows(applied, {"Importe Mon. Corriente", "Importe Mon. Origen", "Dif. de Cambio"}),
              (Rows{{"0,00", "0,00", c.difference}}));
    EXPECT_EQ(user.shown("?LOC:TOTAL"), "0,00");
    user.press("?OK");
    ASSERT_FALSE(user.has_window());

    // The one difference voucher, and the invoice fulfilled; the chosen voucher gave nothing.
    EXPECT_EQ(written_after(before), c.difference_voucher);
    // Each case writes a different type, DCN and then DCP, so entry_of() finds the entry of this
    // case's voucher alone.
    EXPECT_EQ(entry_of(c.difference_voucher.at(0).at(0)), c.entry);
    EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"100.00", "0.00", "2"}}));
    if (chosen != 0) {
      EXPECT_EQ(balances(chosen), (Rows{{"500.00", "1"}, {"500.00", "500.00", "1"}}));
    }

    // Settled, it is offered no more.
    open("NC:ZELVOR:APLICAR:DIFCAMBIO");
    user.type("?CBT:ID_CLIENTE", "2");
    if (chosen != 0) {
      user.pick(db.rows("select descripcion from clientes_ctacte where id_trans = ?", chosen).at(0).at(0));
    } else {
      user.close();
      user.answer();
    }
    EXPECT_THAT(user.rows(pending), ::testing::IsEmpty());
    user.close();
  }
}

// What a receipt collected at another rate of an instalment it left open is settled with the rest of it, or, without
// differences, left waiting for a later application, as the credit-note application leaves it; the voucher is
// fulfilled only once no instalment of it awaits its difference.
TEST_F(CurrencyApplication, TheRestOfAnInstalmentCollectedInPartAtAnotherRateSettlesThatPartsDifferenceToo) {
  // `written` leaves the number blank for numbered() to fill in, and `awaiting` lists the
  // differences still pending after the first save.
  struct Case {
    bool differences;
    Rows written;
    std::string second_state;
    Rows awaiting;
  };
  const Rows applications{{"APP", "", "28500.00", "28500.00", "0.00", "2"},
                          {"APN", "", "30.00", "-30.00", "0.00", "2"}};
  // The difference voucher comes last because written_after() sorts by id and the save writes the
  // two applications before it.
  Rows with_difference = applications;
  with_difference.push_back({"DCN", "", "3500.00", "-3500.00", "0.00", "2"});
  for (const auto& [differences, written, second_state, awaiting] :
       {Case{true, with_difference, "2", {{"1", "10.000,00"}}},
        Case{false, applications, "4", {{"1", "10.000,00"}, {"2", "2.000,00"}}}}) {
    SCOPED_TRACE(differences);
    // At the invoice's 1000 against the receipt's 900, the first instalment awaits 100 x 100 =
    // 10.000 pesos. The second still owes 30 dollars, or 30.000, plus 20 x 100 = 2.000 for the
    // part collected, hence 32.000,00.
    const int invoice = collected_in_part_at_another_rate();
    ASSERT_EQ(balances(invoice), (Rows{{"30.00", "1"}, {"100.00", "0.00", "4"}, {"50.00", "30.00", "4"}}));

    const int credit = add_invoice({40000}, "NCA", 2);
    const int before = last_id();
    // One number for the whole save.
    const std::string number =
        db.rows("select coalesce(max(comprobante_nro), 0) + 1 from cbtes where id_tipo_cbte in ('APP', 'APN')")
            .at(0)
            .at(0);
    choose(credit);
    EXPECT_EQ(user.rows(pending, {"Cuota", "Importe Mon. Corriente", "Importe Mon. Origen"}),
              (Rows{{"1", "10.000,00", "0,00"}, {"2", "32.000,00", "30,00"}}));
    // Row 1 is the second instalment; apply_first() would take row 0, where the first one's
    // difference waits. The difference is 30 x -50 - 20 x 100 = -3.500.
    user.double_click(pending, 1);
    user.type("?LOC:COTIZACION", "950");
    user.press("?OK");
    user.press("?OK");
    // 30 dollars at 50 pesos less, and the 20 collected at 100 less.
    EXPECT_EQ(user.rows(applied, {"Importe Mon. Corriente", "Importe Mon. Origen", "Dif. de Cambio"}),
              (Rows{{"28.500,00", "30,00", "-3.500,00"}}));
    user.check("?LOC:GENERARDIF", differences);
    user.press("?OK");
    ASSERT_FALSE(user.has_window());
    EXPECT_EQ(written_after(before), numbered(written, number));
    // The first instalment's difference is not booked yet, so the voucher stays in state 1 in both
    // cases, even when the second instalment is done.
    EXPECT_EQ(balances(invoice), (Rows{{"0.00", "1"}, {"100.00", "0.00", "4"}, {"50.00", "0.00", second_state}}));

    // What the receipt left is booked later.
    choose(credit);
    EXPECT_EQ(user.rows(pending, {"Cuota", "Importe Mon. Corriente"}), awaiting);
    // Row 0 is taken each time because an applied row leaves the list. The box is then ticked
    // explicitly, as this pass has to write the differences in both cases.
    for (std::size_t row = 0; row < awaiting.size(); ++row) user.double_click(pending, 0);
    user.check("?LOC:GENERARDIF");
    user.press("?OK");
    ASSERT_FALSE(user.has_window());
    EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"100.00", "0.00", "2"}, {"50.00", "0.00", "2"}}));
    // Of the credit's 40.000, 28.500 went to the 30 dollars, leaving 11.500. Booking the waiting
    // differences took nothing more from it.
    EXPECT_EQ(balances(credit), (Rows{{"11500.00", "1"}, {"-40000.00", "-11500.00", "4"}}));
  }
}

// A receipt in dollars at 3.5 collected 40 of a dollar invoice of 100 at 3: settled at 3, the other 60 book the 20
// pesos that the receipt took beyond the invoice.
TEST_F(CurrencyApplication, TheRestOfAnInstalmentThatADollarReceiptCollectedInPartBooksThatPartsDifference) {
  const int invoice = dollars({100});
  testing::collect(context(), {40}, 2, "DOL", 3.5_d);
  const int credit = add_invoice({300}, "NCA", 2);
  const int before = last_id();
  choose(credit);
  // The invoice was worth 300 pesos and the receipt took 40 x 3.5 = 140, so 160 remain for 60
  // dollars. Settled at 3 they cost 180, and 140 + 180 - 300 gives the 20 booked.
  EXPECT_EQ(user.rows(pending, {"Importe Mon. Corriente", "Importe Mon. Origen"}), (Rows{{"160,00", "60,00"}}));
  apply_first("3");
  EXPECT_EQ(user.rows(applied, {"Importe Mon. Corriente", "Dif. de Cambio"}), (Rows{{"180,00", "20,00"}}));
  user.press("?OK");
  ASSERT_FALSE(user.has_window());
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"100.00", "0.00", "2"}}));
  EXPECT_EQ(written_after(before).back(), (Texts{"DCP", "1", "20.00", "20.00", "0.00", "2"}));
}

TEST_F(CurrencyApplication, AmountsAboveTheOpenBalanceOrBelowZeroAreRefused) {
  dollars({1000});
  const int credit = add_invoice({5000}, "NCA", 2);
  choose(credit);
  // 3600 pesos at 3.5 would be 1.028,57 dollars, more than the 1.000 open. The window stays open
  // after each refusal, so the following steps type into it again.
  apply_first("3.5", "3600");
  EXPECT_EQ(user.answer(), "El importe resultante (1.028,57) es superior al importe original (1.000,00).");
  // This button switches the entry to the invoice's own currency, so 1000.01 is refused as
  // dollars; it is pressed again for every new attempt. The 500 accepted in the end are 1.750,00
  // pesos at 3.5.
  user.press("?IMPORTE_MO");
  user.type("?LOC:IMPORTE", "1000.01");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "El importe no puede superar 1.000,00");
  user.press("?IMPORTE_MO");
  user.type("?LOC:IMPORTE", "-5");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "El importe no puede ser inferior a 0 (cero).");
  user.press("?IMPORTE_MO");
  user.type("?LOC:IMPORTE", "500");
  user.press("?OK");
  EXPECT_EQ(user.rows(applied, {"Importe Mon. Corriente", "Dif. de Cambio"}), (Rows{{"1.750,00", "250,00"}}));
  // Taken back, it is wholly open again at its own rate.
  user.double_click(applied, 0);
  EXPECT_EQ(user.rows(pending, {"Importe Mon. Corriente", "Importe Mon. Origen"}), (Rows{{"3.000,00", "1.000,00"}}));
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Atención: debe ingresar el importe a Reaplicar");
}

TEST_F(CurrencyApplication, ARateOfFourDigitsFitsAndTheTotalMayNotPassTheBalance) {
  add_invoice({100}, "FAA", 6, "DOL");
  const int credit = add_invoice({100000}, "NCA", 2);
  choose(credit);
  // 100 dollars at 1250 come to 125.000 pesos, above the credit's 100.000. The row is accepted
  // because its dollars do not pass its own balance; the total is checked at the save.
  apply_first("1250");
  EXPECT_EQ(user.rows(applied, {"Nueva Cotizacion", "Importe Mon. Corriente"}), (Rows{{"1.250,0000", "125.000,00"}}));
  user.press("?OK");
  EXPECT_EQ(user.answer(), "El Total Aplicado no debe superar el saldo del comprobante.");
}

TEST_F(CurrencyApplication, OnlyOtherCurrenciesOfTheOppositeSignAreOffered) {
  // Of these three, the dollar credit note has the same sign as the chosen credit and the 700
  // invoice the same currency, so only the 1.000 dollar invoice is left to offer.
  dollars({1000});
  dollars({400}, "NCA");
  add_invoice({700});
  const int credit = add_invoice({3500}, "NCA", 2);
  choose(credit);
  EXPECT_EQ(user.column(pending, "Importe Mon. Origen"), (Texts{"1.000,00"}));
}

TEST_F(CurrencyApplication, CustomerOneTakesNoApplicationsAndACancelledChoiceEmptiesTheLists) {
  open("NC:ZELVOR:APLICAR:DIFCAMBIO");
  user.type("?CBT:ID_CLIENTE", "1");
  EXPECT_EQ(user.answer(), "No se puede generar aplicaciones para el Cliente 1");
  user.type("?CBT:ID_CLIENTE", "2");
  // Closing the choice brings the message but keeps the window open, with nothing applied, so the
  // OK that follows is refused for lack of an amount.
  user.close();
  EXPECT_THAT(user.answer(), HasSubstr("Debe elegir una Nota de Crédito/Débito o Pago a Cuenta"));
  EXPECT_TRUE(user.has_window());
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Atención: debe ingresar el importe a Reaplicar");
}

TEST_F(CurrencyApplication, AWindowWithoutItsTypesDoesNotOpen) {
  // The parameter is changed before opening because the window checks its voucher types as it
  // opens, and gives the message instead of appearing.
  db.set_parameter("Apli_Zlvs_Neg", "");
  open("NC:ZELVOR:APLICAR:DIFCAMBIO");
  EXPECT_EQ(user.answer(), "Debe configurar el tipo de comprobante para aplicaciones de zelvor (negativo).");
  EXPECT_FALSE(user.has_window());
}

}  // namespace
}  // namespace zelvor::testing
