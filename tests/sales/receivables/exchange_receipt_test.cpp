/*
 * Drives the receipt that collects dollar instalments at a typed rate, both through its form and
 * by handing the save a receipt built in code, and checks the rows it leaves in the database.
 * Tests of the form add invoices, open it, apply pending instalments, enter the payment and
 * confirm, then find the new receipt with last_receipt. Tests in code start from new_receipt, fill
 * in what is applied and paid, and derive the rest with complete_exchange_receipt or recalculate.
 * Amounts pass between dollars and pesos, so the expected figures are often an amount multiplied
 * or divided by a rate.
 */
#include "sales/receivables/exchange_receipt_form.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "accounts_test.h"
#include "entry_lines_test.h"
#include "sales/receivables/exchange_receipt_save.h"
#include "suite/sales_reports/receipt_print.h"
#include "tables/cbtes.h"

namespace zelvor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

class ExchangeReceipt : public AccountsTest {
 protected:
  // As a clerk opens it from the menu: the register, the customer and the type are asked for at once.
  void open_for_customer_2(std::string_view rate) {
    // The assertions here end only this helper when they fail, not the test that called it, so
    // after a failure the first message is the one to read: the later ones come from a test that
    // went on without its form.
    open("RECIBOS:FICHA:DIFCAMBIO");
    ASSERT_EQ(user.title(), "Elegir Caja Abierta");
    user.key(ui::keys::enter);
    ASSERT_EQ(user.title(), "Elegir Cliente");
    user.pick("Ferretería del Sur");
    ASSERT_EQ(user.title(), "Elegir Tipo de Comprobante");
    user.pick("REC");
    ASSERT_EQ(user.title(), "Ficha de Recibo");
    // The rate goes in before the load because the pending list shows each balance converted at
    // it: 100 dollars at 1000 are listed as 100.000,00.
    user.type("?CBT:COTIZACION", rate);
    user.press("?BCARGAR");
  }

  // The form proposes an amount for each new value, and the one scanned here takes its place. The
  // user is left on the payment tab, so a test that needs another tab has to select it.
  void add_cash(std::string_view amount) {
    user.tab("&Forma de Pago");
    user.press("?VALORES:AGREGAR");
    user.scan(amount);
  }

  // Of customer 2, in pesos, into the central register, to be saved without its form.
  static sales::ExchangeReceipt new_receipt(const Decimal& rate) {
    // Nothing is applied or paid yet: the caller adds both. Receipts that bring no cash concept of
    // their own go through complete_exchange_receipt before they are saved; the refusal test,
    // which skips that step, fills in its concepts by hand.
    sales::ExchangeReceipt receipt;
    receipt.cbt() = {.id_tipo_cbte = "REC",
                     .id_sucursal = 1,
                     .fecha_d = today(),
                     .id_cliente = 2,
                     .id_moneda = "PES",
                     .cotizacion = rate};
    receipt.voucher.id_periodo_caja = 1;
    return receipt;
  }

  // Takes the highest transaction of the type as the newest, so it has to be read after the save
  // under test and before another receipt is stored.
  int last_receipt() { return db.sql.value<int>("select max(id_trans) from cbtes where id_tipo_cbte = 'REC'"); }

  // A receipt of 100.000,00 in cash for a dollar invoice at 1.000, stored unprinted.
  int store_receipt() {
    // 100 dollars at 1000 are exactly the 100000 paid, so nothing is left over and the save does
    // not stop to ask about a payment on account.
    add_invoice({100}, "FAA", 5, "DOL");
    open_for_customer_2("1000");
    user.press("?AGREGAR");
    add_cash("100000");
    user.check("?LOC:IMPRIMIR", false);
    user.press("?OK");
    return last_receipt();
  }

  void open_stored(int receipt) {
    // The form finds the receipt by the id placed in the context's Cbtes record, and the request
    // makes it open that one for change; both must be set before the call.
    start([receipt](suite::Context& context) {
      context.record<Cbtes>().id_trans = receipt;
      context.request = suite::ChangeRecord;
      sales::recibos_ficha_difcambio(context);
    });
  }

  // A receipt's own rows carry the opposite sign of what they settle: -100 for an invoice of 100,
  // 40 for a credit note of -40. The last two columns name the instalment settled and are 0 and 0
  // in a row left on account, which also keeps its balance open.
  Rows own_rows(int receipt) {
    return db.rows(
        "select nro_cuota, importe, saldo, id_moneda, id_estado_cbte, id_trans_o, nro_cuota_o from clientes_ctacte"
        " where id_trans = ? order by nro_cuota",
        receipt);
  }
};

TEST_F(ExchangeReceipt, CollectsDollarInstalmentsAtTheTypedRateWithAWithholdingAndItsCertificate) {
  const int invoice = add_invoice({100, 50}, "FAA", 5, "DOL");
  open_for_customer_2("1000");
  EXPECT_EQ(user.focused(), "?PROV_CTACTE");
  EXPECT_EQ(user.rows("?PROV_CTACTE", {"Cuota", "Mon.", "Importe", "Moneda Corriente", "Cotizacion Ori"}),
            (Rows{{"1", "DOL", "100,00", "100.000,00", "900,0000"}, {"2", "DOL", "50,00", "50.000,00", "900,0000"}}));

  // A double click and the button do the same job: the first takes instalment 1 across, the second
  // instalment 2, and the pending list ends up empty.
  user.double_click("?PROV_CTACTE", 0);
  user.press("?AGREGAR");
  EXPECT_THAT(user.rows("?PROV_CTACTE"), ::testing::IsEmpty());
  // Only 50 are pending on the second instalment, so 60 is refused. The escape abandons the
  // rejected edit before the cell is edited again with an amount that fits.
  user.edit_cell("?CHILDLIST:3", 1, "Importe", "60");
  EXPECT_EQ(user.answer(), "El importe no puede ser mayor a 50.00");
  user.key(ui::keys::escape);
  user.edit_cell("?CHILDLIST:3", 1, "Importe", "20");
  // Converted at the receipt's 1000, not the invoice's 900: 100 gives 100.000,00 and 20 gives
  // 20.000,00, together the 120.000,00 to pay.
  EXPECT_EQ(user.column("?CHILDLIST:3", "Importe en Moneda Corriente"), (Texts{"100.000,00", "20.000,00"}));
  EXPECT_EQ(user.shown("?LOC:TOTAL_A_PAGAR"), "120.000,00");

  user.tab("&Forma de Pago");
  user.press("?INSERTCHILDBUTTON:2");
  // The scans fill the withholding in order: its type, the certificate number and the amount. The
  // type may be typed in lower case and is stored as RGAN. The 2000 withheld come off what is to
  // be paid, 120000 - 2000 = 118000.
  user.scan("rgan");
  user.scan("4711");
  user.scan("2000");
  EXPECT_EQ(user.shown("?LOC:TOTAL_RETEN"), "2.000,00");
  EXPECT_EQ(user.shown("?LOC:TOTAL_A_PAGAR"), "118.000,00");
  add_cash("118000");
  user.press("?OK");
  ASSERT_FALSE(user.has_window());

  const int receipt = last_receipt();
  // Collected whole at another rate than the invoice's, the instalment awaits its exchange difference.
  EXPECT_EQ(balances(invoice), (Rows{{"30.00", "1"}, {"100.00", "0.00", "4"}, {"50.00", "30.00", "4"}}));
  EXPECT_EQ(own_rows(receipt), (Rows{{"1", "-100.00", "0.00", "DOL", "2", std::to_string(invoice), "1"},
                                     {"2", "-20.00", "0.00", "DOL", "2", std::to_string(invoice), "2"}}));
  // The header's totals are the pesos divided by the receipt's rate, 120000 / 1000 = 120, although
  // the receipt itself is in pesos. The withheld 2000 in imp_percep is not converted.
  EXPECT_EQ(
      db.rows("select id_estado_cbte, imp_gravado, imp_total, imp_percep, cotizacion from cbtes where id_trans = ?",
              receipt),
      (Rows{{"2", "120.00", "120.00", "2000.00", "1000.0000"}}));
  // The item collected whole is stored in state 2, the one collected in part, 20 of 50, in state
  // 4.
  EXPECT_EQ(
      db.rows("select item, id_estado_cbte, imp_gravado from cbtes_items where id_trans = ? order by item", receipt),
      (Rows{{"1", "2", "100.00"}, {"2", "4", "20.00"}}));
  EXPECT_EQ(
      db.rows("select id_trans, item, item_d, importe from cbtes_aplica where id_trans_d = ? order by item_d", receipt),
      (Rows{{std::to_string(invoice), "1", "1", "100.00"}, {std::to_string(invoice), "2", "2", "20.00"}}));
  EXPECT_EQ(db.rows("select id_tipo_reten, nro, importe from cbtes_reten where id_trans = ?", receipt),
            (Rows{{"RGAN", "4711", "2000.00"}}));
  // No concept was entered in the form, yet the payment is stored under concept 1. Its sign is the
  // reverse of the cash movement's: -118000 here against 118000 in cajas_mov.
  EXPECT_EQ(db.rows("select id_concepto, importe from cajas_mov_conceptos where id_trans = ?", receipt),
            (Rows{{"1", "-118000.00"}}));
  EXPECT_EQ(db.rows("select importe, id_tipo_mov_caja from cajas_mov where id_trans = ?", receipt),
            (Rows{{"118000.00", "7"}}));
  EXPECT_THAT(user.screen.printed(), SizeIs(1));

  // The printing box was left checked, so the save has already printed once. The screen's list
  // keeps growing, which is why one more print brings it to two.
  start([&](suite::Context& context) { suite::recibos_imprimirretenciones(context, receipt); });
  ASSERT_THAT(user.screen.printed(), SizeIs(2));
}

// An invoice of 121 dollars, 100 net and 21 of VAT, made at 900: shown at the receipt's 1000, split at its own 900.
// A line keeps the rate it was applied at, also for an amount edited after the receipt's rate changed.
TEST_F(ExchangeReceipt, ALineIsSplitAtItsVouchersRateAndKeepsTheRateItWasAppliedAt) {
  const int invoice = add_invoice({121}, "FAA", 5, "DOL");
  db.execute("update cbtes set imp_exento = 0, imp_gravado = 100, imp_iva = 21 where id_trans = ?", invoice);
  open_for_customer_2("1000");
  // 121 x 1000 = 121.000,00 is what the instalment is worth on the receipt, while the net part is
  // 100 x 900 = 90.000,00. The two columns use different rates and are not meant to add up.
  EXPECT_EQ(user.rows("?PROV_CTACTE", {"Importe", "Moneda Corriente", "Gravado", "Cotizacion Ori"}),
            (Rows{{"121,00", "121.000,00", "90.000,00", "900,0000"}}));
  user.press("?AGREGAR");
  EXPECT_EQ(user.rows("?CHILDLIST:3", {"Importe", "Importe en Moneda Corriente", "Gravado", "Iva"}),
            (Rows{{"121,00", "121.000,00", "90.000,00", "18.900,00"}}));
  user.type("?CBT:COTIZACION", "1100");
  // Half of the 121 dollars at the line's 1000 make 60.500,00; the 1100 just typed would have
  // given 66.550,00. The net and VAT columns stay as they were, since they follow the voucher and
  // not the amount collected.
  user.edit_cell("?CHILDLIST:3", 0, "Importe", "60.50");
  EXPECT_EQ(user.rows("?CHILDLIST:3", {"Importe", "Importe en Moneda Corriente", "Gravado", "Iva"}),
            (Rows{{"60,50", "60.500,00", "90.000,00", "18.900,00"}}));
  EXPECT_EQ(user.shown("?LOC:TOTAL_A_PAGAR"), "60.500,00");
  add_cash("60500");
  user.check("?LOC:IMPRIMIR", false);
  user.press("?OK");
  ASSERT_FALSE(user.has_window());
  const int receipt = last_receipt();
  EXPECT_EQ(balances(invoice), (Rows{{"60.50", "1"}, {"121.00", "60.50", "4"}}));
  // The header does use the receipt's last rate: 60500 / 1100 = 55, not the 60.50 dollars applied
  // by the line.
  EXPECT_EQ(db.rows("select id_estado_cbte, imp_gravado, imp_total, cotizacion from cbtes where id_trans = ?", receipt),
            (Rows{{"2", "55.00", "55.00", "1100.0000"}}));
}

// 100 dollars at 1000 less 2000 withheld leave 98 000 to collect: each value proposes what is still missing, and the
// automatic concept replaces what was typed with one of the whole payment.
TEST_F(ExchangeReceipt, EachValueProposesWhatIsMissingAndTheAutomaticConceptTakesThePayment) {
  add_invoice({100}, "FAA", 5, "DOL");
  open_for_customer_2("1000");
  user.press("?AGREGAR");
  user.tab("&Forma de Pago");
  user.press("?INSERTCHILDBUTTON:2");
  user.scan("rgan");
  user.scan("4711");
  user.scan("2000");
  user.press("?VALORES:AGREGAR");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "98000,00");
  user.scan("48000");
  user.press("?VALORES:AGREGAR");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "50000,00");
  user.scan("50000");
  EXPECT_EQ(user.shown("?LOC:TOTAL_FORMA_PAGO"), "98.000,00");
  user.tab("Co&nceptos de Caja");
  user.press("?INSERTCHILDBUTTON:5");
  // Enters concept 1 with an amount of 10, which disagrees with the payment on purpose. Had the
  // automatic concept been added to it instead of replacing it, the column would show two amounts.
  user.scan("1");
  user.scan("10");
  user.press("?GENCONCEPTOS");
  EXPECT_EQ(user.column("?CHILDLIST:5", "Importe"), (Texts{"98.000,00"}));
  user.check("?LOC:IMPRIMIR", false);
  user.press("?OK");
  ASSERT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select item, importe from cajas_mov_conceptos where id_trans = ?", last_receipt()),
            (Rows{{"1", "-98000.00"}}));
}
// Applying 100 dollars at 900 uses 90000 of the 150000 paid, so 60000 stay on account as a second
// row in pesos, tied to no voucher. Only the user's consent allows this, and a refusal must leave
// the form open with nothing lost.
TEST_F(ExchangeReceipt, PaidBeyondWhatItAppliesLeavesTheRestOnAccountInPesos) {
  const int invoice = add_invoice({100}, "FAA", 5, "DOL");
  open_for_customer_2("900");
  user.press("?AGREGAR");
  add_cash("150000");
  user.check("?LOC:IMPRIMIR", false);
  user.press("?OK");
  // After a No the form is still there with the same payment, so the next OK raises the same
  // question again.
  EXPECT_EQ(user.answer("No"), "Desea generar un Pago a Cuenta?");
  user.press("?OK");
  EXPECT_EQ(user.answer("Sí"), "Desea generar un Pago a Cuenta?");
  ASSERT_FALSE(user.has_window());

  const int receipt = last_receipt();
  // At the invoice's own rate nothing is left to settle, and the invoice is fulfilled.
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"100.00", "0.00", "2"}}));
  EXPECT_EQ(own_rows(receipt), (Rows{{"1", "-100.00", "0.00", "DOL", "2", std::to_string(invoice), "1"},
                                     {"2", "-60000.00", "-60000.00", "PES", "4", "0", "0"}}));
  EXPECT_EQ(db.rows("select id_trans, item, item_d, importe from cbtes_aplica where id_trans_d = ? and id_trans = 0",
                    receipt),
            (Rows{{"0", "0", "2", "60000.00"}}));
  // The total covers the whole payment, 150000 / 900 = 166.67, while the balance is the part on
  // account and stays in pesos, 60000.
  EXPECT_EQ(db.rows("select id_estado_cbte, imp_total, saldo from cbtes where id_trans = ?", receipt),
            (Rows{{"4", "166.67", "60000.00"}}));
}

// A receipt in a foreign currency keeps what is left on account in that currency, as its total is.
TEST_F(ExchangeReceipt, AReceiptInDollarsLeavesTheRestOnAccountInDollars) {
  open_for_customer_2("1000");
  user.type("?CBT:ID_MONEDA", "DOL");
  // The cash is still in pesos. Nothing is applied, so all of it goes on account, turned into the
  // receipt's currency: 6000 / 1000 = 6 dollars.
  add_cash("6000");
  user.check("?LOC:IMPRIMIR", false);
  user.press("?OK");
  EXPECT_EQ(user.answer("Sí"), "Desea generar un Pago a Cuenta?");
  ASSERT_FALSE(user.has_window());

  const int receipt = last_receipt();
  EXPECT_EQ(own_rows(receipt), (Rows{{"1", "-6.00", "-6.00", "DOL", "4", "0", "0"}}));
  EXPECT_EQ(db.rows("select importe from cbtes_aplica where id_trans_d = ? and id_trans = 0", receipt),
            (Rows{{"6.00"}}));
  EXPECT_EQ(db.rows("select id_moneda, id_estado_cbte, imp_total, saldo from cbtes where id_trans = ?", receipt),
            (Rows{{"DOL", "4", "6.00", "6.00"}}));
}

// 10 dollars collected at 1000 with 12 000 withheld and 1 000 paid: what was withheld and paid beyond the 10 000
// applied, 3 000, stays on account.
TEST_F(ExchangeReceipt, WithholdingsBeyondWhatIsAppliedLeaveTheRestOnAccount) {
  const int invoice = add_invoice({10}, "FAA", 5, "DOL");
  open_for_customer_2("1000");
  user.press("?AGREGAR");
  user.tab("&Forma de Pago");
  user.press("?INSERTCHILDBUTTON:2");
  user.scan("rgan");
  user.scan("4711");
  user.scan("12000");
  // More was withheld than applied, 10000 - 12000, so the amount to pay turns negative. The form
  // accepts this and still takes a payment on top of it.
  EXPECT_EQ(user.shown("?LOC:TOTAL_A_PAGAR"), "-2.000,00");
  add_cash("1000");
  user.check("?LOC:IMPRIMIR", false);
  user.press("?OK");
  EXPECT_EQ(user.answer("Sí"), "Desea generar un Pago a Cuenta?");
  ASSERT_FALSE(user.has_window());

  const int receipt = last_receipt();
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "1"}, {"10.00", "0.00", "4"}}));
  EXPECT_EQ(own_rows(receipt), (Rows{{"1", "-10.00", "0.00", "DOL", "2", std::to_string(invoice), "1"},
                                     {"2", "-3000.00", "-3000.00", "PES", "4", "0", "0"}}));
  EXPECT_EQ(db.rows("select importe from cbtes_aplica where id_trans_d = ? and id_trans = 0", receipt),
            (Rows{{"3000.00"}}));
  // What was withheld counts as received, so the total is (12000 + 1000) / 1000 = 13, three
  // dollars above the 10 applied.
  EXPECT_EQ(db.rows("select id_estado_cbte, imp_gravado, imp_total, imp_percep from cbtes where id_trans = ?", receipt),
            (Rows{{"4", "13.00", "13.00", "12000.00"}}));
}

// The type's numbering kind: automatic numbers are locked at the type's next one, manual ones are typed, and
// semi-automatic ones are proposed and may be changed.
TEST_F(ExchangeReceipt, TheTypesNumberingKindDecidesTheNumber) {
  // An empty proposed means that no proposal is checked, and an empty typed that the number is
  // left as the form shows it. The proposal is padded to eight digits, while stored holds the bare
  // number.
  struct Case {
    std::string kind;
    int counter;
    std::string proposed, typed, stored;
  };
  for (const Case& c : std::vector<Case>{
           {"AUT", 57, "00000057", "", "57"}, {"MAN", 57, "", "12", "12"}, {"SEM", 60, "00000060", "", "60"}}) {
    // Sets the counter anew in each round, so that a case does not depend on whether the receipt
    // before it moved the counter on.
    db.execute("update cbtes_tipos set tipo_num = ?, proximo_nro = ? where id_tipo_cbte = 'REC'", c.kind, c.counter);
    open("RECIBOS:FICHA:DIFCAMBIO");
    // The register is asked for once.
    if (user.title() == "Elegir Caja Abierta") user.key(ui::keys::enter);
    user.pick("Ferretería del Sur");
    user.pick("REC");
    EXPECT_EQ(user.is_enabled("?CBT:COMPROBANTE_NRO"), c.kind != "AUT") << c.kind;
    if (!c.proposed.empty()) {
      EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), c.proposed) << c.kind;
    }
    if (!c.typed.empty()) user.type("?CBT:COMPROBANTE_NRO", c.typed);
    // Nothing is applied in any of the cases, so the whole 1000 goes on account and the question
    // comes up each time.
    add_cash("1000");
    user.check("?LOC:IMPRIMIR", false);
    user.press("?OK");
    EXPECT_EQ(user.answer("Sí"), "Desea generar un Pago a Cuenta?");
    ASSERT_FALSE(user.has_window()) << c.kind;
    EXPECT_EQ(db.rows("select comprobante_nro from cbtes where id_trans = ?", last_receipt()), (Rows{{c.stored}}))
        << c.kind;
  }
}

// Where the company books every cash movement, a receipt saved without an entry gets the automatic one.
TEST_F(ExchangeReceipt, AnEntryIsBuiltAtTheSaveWhereEveryMovementIsBooked) {
  // The parameter is set before the form opens, and the entry is never looked at in it. The two
  // lines expected below therefore come from the save: the cash account debited and the customer's
  // credited, 100000 each.
  db.set_parameter("Cajas_Mov_Asientos", 1);
  const int receipt = store_receipt();
  ASSERT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select alias, debe, haber from cbtes_ctas_contables where id_trans = ? order by item", receipt),
            (Rows{{"1101", "100000.00", "0.00"}, {"1201", "0.00", "100000.00"}}));
}

// A credit note of 40 dollars collected with an invoice of 100 at their own rate: 60 dollars are paid, and both
// vouchers are settled, the credit note's balance going to nothing as the invoice's does.
TEST_F(ExchangeReceipt, ACreditCollectedWithAnInvoiceSettlesBoth) {
  const int invoice = add_invoice({100}, "FAA", 5, "DOL");
  // The amount is passed as 40, but a credit note is stored with its sign turned, so its
  // instalment reads -40.00 below. At 900 the two vouchers leave 90000 - 36000 = 54000 to pay.
  const int credit = add_invoice({40}, "NCA", 4, "DOL");
  open_for_customer_2("900");
  user.press("?AGREGAR");
  user.press("?AGREGAR");
  EXPECT_EQ(user.shown("?LOC:TOTAL_A_PAGAR"), "54.000,00");
  add_cash("54000");
  user.check("?LOC:IMPRIMIR", false);
  user.press("?OK");
  ASSERT_FALSE(user.has_window());

  const int receipt = last_receipt();
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"100.00", "0.00", "2"}}));
  EXPECT_EQ(balances(credit), (Rows{{"0.00", "2"}, {"-40.00", "0.00", "2"}}));
  EXPECT_EQ(own_rows(receipt), (Rows{{"1", "-100.00", "0.00", "DOL", "2", std::to_string(invoice), "1"},
                                     {"2", "40.00", "0.00", "DOL", "2", std::to_string(credit), "1"}}));
  EXPECT_EQ(db.rows("select id_estado_cbte, imp_total from cbtes where id_trans = ?", receipt), (Rows{{"2", "60.00"}}));
}
// Loading must not offer again what the receipt already applies, or one instalment could be
// collected twice. The invoice of 70, added with the default arguments, never shows up in the
// pending list, and so does not appear in the expected columns.
TEST_F(ExchangeReceipt, LoadingAgainLeavesAppliedInstalmentsOutAndAnotherCustomerClearsThem) {
  add_invoice({100, 50}, "FAA", 5, "DOL");
  add_invoice({70});
  open_for_customer_2("1000");
  user.press("?AGREGAR");
  user.press("?BCARGAR");
  EXPECT_EQ(user.column("?PROV_CTACTE", "Cuota"), (Texts{"2"}));

  // Given back, the line's whole balance is pending again, whatever was typed.
  user.edit_cell("?CHILDLIST:3", 0, "Importe", "30");
  user.press("?BORRAR");
  // The line returns with its full 100, not with the 30 typed or the 70 that would remain, and it
  // goes to the end of the list, after the 50 that was pending all along.
  EXPECT_EQ(user.column("?PROV_CTACTE", "Importe"), (Texts{"50,00", "100,00"}));

  user.press("?AGREGAR");
  user.tab("Detalle");
  // Lines applied for customer 2 may not end up in a receipt of customer 3, so the change of
  // customer empties both lists. Cancelling then closes the window without a question to answer.
  user.type("?CBT:ID_CLIENTE", "3");
  user.tab("Comprobantes");
  EXPECT_THAT(user.rows("?CHILDLIST:3"), ::testing::IsEmpty());
  EXPECT_THAT(user.rows("?PROV_CTACTE"), ::testing::IsEmpty());
  user.press("?CANCEL");
  EXPECT_FALSE(user.has_window());
}

// Loading the pending instalments reads each open one with its voucher, and nothing of the customer's settled history.
TEST_F(ExchangeReceipt, LoadingThePendingReadsEachInstalmentWithItsVoucherWhateverTheHistory) {
  add_invoice({100, 50}, "FAA", 5, "DOL");
  open_for_customer_2("1000");
  // Measures one load as the difference between two readings of the database's row counter, so
  // rows read before it, such as those of the invoices added between loads, are left out.
  const auto loading = [&] {
    const std::int64_t before = db.rows_read_by_all();
    user.press("?BCARGAR");
    return db.rows_read_by_all() - before;
  };
  loading();  // Its statements prepared.
  const std::int64_t before = loading();
  // Forty settled invoices stand for a long history and one open invoice is added. A load that
  // went through the history would read at least forty rows more and break the limit of two.
  for (int i = 0; i < 40; ++i) add_invoice({20}, "FAA", 100 + i, "DOL", suite::Est_Cbte_Cumplido);
  add_invoice({30}, "FAA", 3, "DOL");
  const std::int64_t after = loading();
  EXPECT_EQ(user.column("?PROV_CTACTE", "Cuota"), (Texts{"1", "1", "2"}));
  // Without this check a counter stuck at zero would satisfy the limit below, as 0 is not above 0
  // + 2.
  EXPECT_GT(before, 2) << "The counters do not count";
  // The one more instalment and its voucher.
  EXPECT_LE(after, before + 2) << before;
}

// For a credit of -40 the amounts accepted run from -40 up to, but not including, 0: -41 would
// collect more than there is, 5 would turn it into a charge and 0 would apply nothing. Each has
// its own message. The -10 typed at the end is accepted and gives -10 x 1000 = -10.000,00 to pay.
TEST_F(ExchangeReceipt, ACreditCanBeRaisedTowardsZeroButNotTurned) {
  add_invoice({40}, "NCA", 5, "DOL");
  open_for_customer_2("1000");
  EXPECT_EQ(user.column("?PROV_CTACTE", "Importe"), (Texts{"-40,00"}));
  user.press("?AGREGAR");
  for (const auto& [typed, refusal] :
       std::vector<std::pair<std::string, std::string>>{{"-41", "El importe no puede ser menor a -40.00"},
                                                        {"5", "El importe no puede ser superior a 0 (cero)."},
                                                        {"0", "El importe no puede ser 0 (cero)."}}) {
    user.edit_cell("?CHILDLIST:3", 0, "Importe", typed);
    EXPECT_EQ(user.answer(), refusal) << typed;
    user.key(ui::keys::escape);
  }
  user.edit_cell("?CHILDLIST:3", 0, "Importe", "-10");
  EXPECT_EQ(user.shown("?LOC:TOTAL_A_PAGAR"), "-10.000,00");
  user.press("?CANCEL");
  // With a line applied, cancelling asks for confirmation first, and the answer lets the form go.
  user.answer("Sí");
}

// Calls the save directly, so that its own checks are tried without the form's in front of them.
// The receipt starts out balanced, 100000 in cash against 100 dollars at 1000, and each step
// spoils one thing, so that the refusal received can only be about that.
TEST_F(ExchangeReceipt, TheSaveRefusesWhatTheFormCannotHaveLetThrough) {
  // The accounts are closed up to the day before yesterday.
  db.set_parameter("Fecha_Cierre_Cont", today() - 1);
  const int invoice = add_invoice({100}, "FAA", 5, "DOL");
  const int others = add_invoice({100}, "FAA", 5, "DOL");
  db.execute("update clientes_ctacte set id_cliente = 3 where id_trans = ?", others);

  sales::ExchangeReceipt receipt = new_receipt(1000);
  receipt.voucher.values = {
      {.id_tipo_val = "EFE", .importe = 100000, .id_moneda = "PES", .cotizacion = 1, .importe_mn = 100000}};
  receipt.concepts = {{{.id_concepto = 1, .importe = 100000}}};
  const auto line_of = [](int id_trans) {
    return sales::AppliedInstalment{
        .origin = {.id_trans = id_trans, .nro_cuota = 1, .id_moneda = "DOL", .importe = 100, .cotizacion = 1000},
        .collected = 100};
  };
  // Returns the message of the refusal, or an empty text if the receipt was stored. An empty
  // result therefore fails the comparisons below instead of passing unnoticed.
  const auto refusal = [&](const sales::ExchangeReceipt& tried) {
    try {
      sales::save_exchange_receipt(context(), tried);
    } catch (const Error& error) {
      return std::string(error.what());
    }
    return std::string();
  };

  receipt.applied = {line_of(invoice), line_of(invoice)};
  EXPECT_EQ(refusal(receipt), "La cuota 1 de  está aplicada dos veces.");
  // This instalment now belongs to customer 3 while the receipt is of customer 2. The save
  // compares with what is stored and reports it as changed meanwhile by someone else.
  receipt.applied = {line_of(others)};
  EXPECT_THAT(refusal(receipt), ::testing::HasSubstr("fue cobrada, modificada o anulada desde otro puesto"));
  for (const int customer : {0, 1}) {
    sales::ExchangeReceipt without = receipt;
    without.cbt().id_cliente = customer;
    EXPECT_NE(refusal(without), "") << customer;
  }
  receipt.applied = {line_of(invoice)};
  receipt.cbt().cotizacion = 0;
  EXPECT_EQ(refusal(receipt), "Debe ingresar la cotización.");
  // The rate is put back before the dates are tried; left at 0, it would be a second reason to
  // refuse.
  receipt.cbt().cotizacion = 1000;

  receipt.cbt().fecha_d = today() - 2;
  EXPECT_EQ(refusal(receipt), "La fecha del Recibo no es correcta. Verifíquela.");
  receipt.concepts.front().importe = 90000;
  // Yesterday is the first open day. The date is now accepted, which shows in the refusal moving
  // on to the totals, 100000 paid against 90000 in concepts, whereas two days ago was refused for
  // its date.
  receipt.cbt().fecha_d = today() - 1;
  EXPECT_EQ(refusal(receipt), "El total en Forma de Pago debe ser igual a el total de los Conceptos");
  // No refusal may leave part of a receipt behind, whichever check raised it.
  EXPECT_EQ(db.sql.value<int>("select count(*) from cbtes where id_tipo_cbte = 'REC'"), 0);
}

// Paid off, an invoice is fulfilled only when no instalment of it still waits for its exchange difference.
TEST_F(ExchangeReceipt, AnInvoicePaidOffKeepsItsStateWhileAnInstalmentOwesADifference) {
  // Collects one instalment of 100 dollars whole and pays exactly 100 x rate in pesos, so nothing
  // goes on account. The rate decides the instalment's state: at the original 900 it ends in state
  // 2, at any other one in state 4, waiting for the difference.
  const auto collect_at = [&](const Decimal& rate, int invoice, int nro_cuota) {
    sales::ExchangeReceipt receipt = new_receipt(rate);
    receipt.applied = {{.origin = {.id_trans = invoice,
                                   .nro_cuota = nro_cuota,
                                   .id_moneda = "DOL",
                                   .importe = 100,
                                   .cotizacion = rate,
                                   .cotizacion_ori = 900},
                        .collected = 100}};
    receipt.voucher.values = {
        {.id_tipo_val = "EFE", .importe = rate * 100, .id_moneda = "PES", .cotizacion = 1, .importe_mn = rate * 100}};
    sales::complete_exchange_receipt(context(), receipt);
    sales::save_exchange_receipt(context(), receipt);
  };
  const int at_two_rates = add_invoice({100, 100}, "FAA", 5, "DOL");
  collect_at(1000, at_two_rates, 1);
  collect_at(900, at_two_rates, 2);
  // The invoice's balance is zero, but its first instalment was collected at 1000 and is in state
  // 4, so the header stays in state 1. The last collection being at 900 does not change that.
  EXPECT_EQ(balances(at_two_rates), (Rows{{"0.00", "1"}, {"100.00", "0.00", "4"}, {"100.00", "0.00", "2"}}));

  const int at_its_rate = add_invoice({100, 100}, "FAA", 5, "DOL");
  collect_at(900, at_its_rate, 1);
  EXPECT_EQ(balances(at_its_rate), (Rows{{"100.00", "1"}, {"100.00", "0.00", "2"}, {"100.00", "100.00", "1"}}));
  collect_at(900, at_its_rate, 2);
  EXPECT_EQ(balances(at_its_rate), (Rows{{"0.00", "2"}, {"100.00", "0.00", "2"}, {"100.00", "0.00", "2"}}));
}

// However many of its instalments a receipt collects, the invoice's header is written once, as the last of them leaves
// it.
TEST_F(ExchangeReceipt, ReceiptsOfSeveralInstalmentsOfOneInvoiceWriteItsHeaderOnce) {
  struct Case {
    std::vector<Decimal> collected;
    Rows balances;
  };
  // The two cases differ in the last instalment only. With 40 of 100 collected the header keeps
  // 300 - 240 = 60 and stays in state 1; with all three collected whole it reaches 0 and state 2.
  const std::vector<Case> cases{
      {{100, 100, 40}, {{"60.00", "1"}, {"100.00", "0.00", "2"}, {"100.00", "0.00", "2"}, {"100.00", "60.00", "4"}}},
      {{100, 100, 100}, {{"0.00", "2"}, {"100.00", "0.00", "2"}, {"100.00", "0.00", "2"}, {"100.00", "0.00", "2"}}},
  };
  for (const Case& each : cases) {
    const int invoice = add_invoice({100, 100, 100}, "FAA", 5, "DOL");
    sales::ExchangeReceipt receipt = new_receipt(900);
    Decimal total;
    for (int n = 0; const Decimal& collected : each.collected) {
      receipt.applied.push_back({.origin = {.id_trans = invoice,
                                            .nro_cuota = ++n,
                                            .id_moneda = "DOL",
                                            .importe = 100,
                                            .cotizacion = 900,
                                            .cotizacion_ori = 900},
                                 .collected = collected});
      // Paying just what is applied, 240 x 900 = 216000 in the first case, keeps a row on account
      // out of the balances.
      total += collected * 900;
    }
    receipt.voucher.values = {
        {.id_tipo_val = "EFE", .importe = total, .id_moneda = "PES", .cotizacion = 1, .importe_mn = total}};
    sales::complete_exchange_receipt(context(), receipt);
    std::atomic<int> header_writes = 0;
    // Starts counting after the invoice is added and the receipt completed, so that only the
    // statements of the save are seen. The callback holds a reference to header_writes, so it is
    // removed before the counter goes out of scope at the end of the round.
    db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
      if (timing.statement.starts_with("update cbtes set saldo")) ++header_writes;
    });
    sales::save_exchange_receipt(context(), receipt);
    db.time_statements(nullptr);
    EXPECT_EQ(header_writes, 1) << each.collected.back();
    EXPECT_EQ(balances(invoice), each.balances) << each.collected.back();
  }
}

// Either kind of receipt takes its number first, so that its transaction is inserted with the receipt's description
// and never written again.
TEST_F(ExchangeReceipt, EitherKindOfReceiptInsertsItsTransactionWithItsDescription) {
  struct Case {
    std::string kind;
    int number;
    std::string described;
    std::function<int()> save;
  };
  sales::ExchangeReceipt exchange = new_receipt(900);
  // The second case refers to exchange and does not copy it, so the instalment and the payment
  // added to it further down are there by the time save is called.
  const std::vector<Case> cases{{"a receipt", 57, "REC X 0001-00000057", [&] { return collect({100}); }},
                                {"a receipt of an exchange difference", 60, "REC X 0001-00000060",
                                 [&] { return sales::save_exchange_receipt(context(), exchange); }}};
  add_invoice({100});
  const int in_dollars = add_invoice({100}, "FAA", 5, "DOL");
  exchange.applied.push_back({.origin = {.id_trans = in_dollars,
                                         .nro_cuota = 1,
                                         .id_moneda = "DOL",
                                         .importe = 100,
                                         .cotizacion = 900,
                                         .cotizacion_ori = 900},
                              .collected = 100});
  exchange.voucher.values = {
      {.id_tipo_val = "EFE", .importe = 90000, .id_moneda = "PES", .cotizacion = 1, .importe_mn = 90000}};
  sales::complete_exchange_receipt(context(), exchange);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.kind);
    db.execute("update cbtes_tipos set tipo_num = 'AUT', proximo_nro = ? where id_tipo_cbte = 'REC'", each.number);
    std::atomic<int> inserts = 0;
    std::atomic<int> updates = 0;
    db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
      // Compares in lower case, so that a statement is counted however its keywords are written.
      const std::string statement = lower(timing.statement);
      if (statement.starts_with("insert into transacciones")) ++inserts;
      if (statement.starts_with("update transacciones")) ++updates;
    });
    const int receipt = each.save();
    db.time_statements(nullptr);
    // A description written after the insert would show up as an update. The expected text
    // contains the number, 57 giving REC X 0001-00000057, so the number has to be known before the
    // transaction is inserted.
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(db.rows("select t.descripcion, c.comprobante_nro from transacciones t join cbtes c on c.id_trans = "
                      "t.id_trans where t.id_trans = ?",
                      receipt),
              (Rows{{each.described, std::to_string(each.number)}}));
  }
}

// Two values of one account make one debit, the change given back a credit of its own, and the customer is credited
// with what was applied: 100 dollars at 1000.
TEST_F(ExchangeReceipt, TheEntryMergesTheValuesOfAnAccountAndCreditsTheCustomer) {
  const int invoice = add_invoice({100}, "FAA", 5, "DOL");
  sales::ExchangeReceipt receipt = new_receipt(1000);
  receipt.applied = {{.origin = {.id_trans = invoice,
                                 .nro_cuota = 1,
                                 .id_moneda = "DOL",
                                 .importe = 100,
                                 .cotizacion = 1000,
                                 .cotizacion_ori = 900},
                      .collected = 100}};
  // 70000 + 35000 become one debit of 105000. The -5000 is not netted against it but makes a
  // credit of 5000, and with the customer's 100000 both sides of the entry come to 105000.
  for (const Decimal amount : {Decimal(70000), Decimal(35000), Decimal(-5000)}) {
    receipt.voucher.values.push_back({.id_tipo_val = "EFE",
                                      .importe = amount,
                                      .id_moneda = "PES",
                                      .cotizacion = 1,
                                      .importe_mn = amount,
                                      .id_alias_cta_cont = 1101});
  }
  // The entry is built from the receipt's computed amounts, so these are brought up to date first.
  // Nothing is saved: the lines are read from the receipt in memory.
  sales::recalculate(receipt);
  sales::generate_entry(context(), receipt);
  Rows entry;
  for (const sales::EntryLine& line : receipt.voucher.entry) {
    entry.push_back({line.alias.str(), line.debe.to_string(), line.haber.to_string()});
  }
  EXPECT_EQ(entry, (Rows{{"1101", "105000.00", "0.00"}, {"1101", "0.00", "5000.00"}, {"1201", "0.00", "100000.00"}}));
}

TEST_F(ExchangeReceipt, APaymentThatAppliesNothingStaysOnAccount) {
  sales::ExchangeReceipt receipt = new_receipt(1);
  receipt.voucher.values = {
      {.id_tipo_val = "EFE", .importe = 5000, .id_moneda = "PES", .cotizacion = 1, .importe_mn = 5000}};
  sales::complete_exchange_receipt(context(), receipt);
  // Through the form the user would be asked about this; in code the caller can learn it from the
  // completed receipt before saving, and the save itself asks nothing.
  ASSERT_TRUE(receipt.leaves_payment_on_account());
  const int id_trans = sales::save_exchange_receipt(context(), receipt);

  EXPECT_EQ(own_rows(id_trans), (Rows{{"1", "-5000.00", "-5000.00", "PES", "4", "0", "0"}}));
  EXPECT_EQ(db.rows("select id_trans, item, item_d, importe from cbtes_aplica where id_trans_d = ?", id_trans),
            (Rows{{"0", "0", "1", "5000.00"}}));
  EXPECT_EQ(db.rows("select id_estado_cbte, imp_total from cbtes where id_trans = ?", id_trans),
            (Rows{{"4", "5000.00"}}));
  EXPECT_EQ(db.rows("select id_concepto, importe from cajas_mov_conceptos where id_trans = ?", id_trans),
            (Rows{{"1", "-5000.00"}}));
}

// A stored receipt is changed while its period is open and no summary entry holds it, whatever its own date.
TEST_F(ExchangeReceipt, AStoredReceiptIsHeldByItsPeriodAndItsEntryNotByItsDate) {
  const int receipt = store_receipt();

  db.set_parameter("Fecha_Cierre_Cont", today() + 1);
  // The closing date of tomorrow covers the receipt's own date, but not its period. Forty days
  // ahead always lies in a later month whose first day is past the closing date: from 30 April it
  // is 9 June, which gives 1 June against a closing date of 1 May.
  db.execute("update cbtes set periodo = ? where id_trans = ?", (today() + 40).first_of_month(), receipt);
  restart();
  open_stored(receipt);
  EXPECT_FALSE(user.has_message());
  EXPECT_EQ(user.title(), "Ficha de Recibo");
  user.press("?CANCEL");

  // The period is still open here, so the refusal can only come from the summary entry. It is
  // given before the form opens, and no window remains once it is answered.
  db.execute("update cbtes set id_asiento = 5 where id_trans = ?", receipt);
  open_stored(receipt);
  EXPECT_EQ(user.title(), "Atencion");
  EXPECT_EQ(user.answer(),
            "No se puede modificar el comprobante por:|período de iva o contable cerrado, o asiento resúmen generado.");
  EXPECT_FALSE(user.has_window());
}

// The voucher forms' entry grid takes an alias as the value exchange's does.
TEST_F(ExchangeReceipt, AnEntryLineTakesTheAccountOfItsAliasOrOneChosenInTheChart) {
  const int receipt = store_receipt();
  open_stored(receipt);
  user.key(ui::keys::f(6));
  // The helper finishes by picking the account of alias 1103 in the chart, so that is what the
  // first line must store, not the 1102 or the 9999 typed before. The second line is not touched
  // and keeps 1201.
  type_aliases_on_the_first_entry_line(user, "?CHILDLIST", {"Alias", "Nro", "Descripción"});
  user.press("?OK");
  ASSERT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select alias from cbtes_ctas_contables where id_trans = ? order by item", receipt),
            (Rows{{"1103"}, {"1201"}}));
}

TEST_F(ExchangeReceipt, CorrectingTheEntryOfAStoredReceiptRewritesOnlyTheEntry) {
  const int receipt = store_receipt();
  // Takes every row and column of the voucher's tables except the entry's, and of cbtes, so that a
  // write to any other field of the receipt shows up as a difference between the two copies.
  const auto everything_but_the_entry = [&] {
    Rows rows;
    for (const char* table : voucher_tables) {
      // The names are C strings, and comparing them directly would compare addresses; the view
      // makes it a comparison of text.
      if (std::string_view(table) == "cbtes_ctas_contables") continue;
      for (auto& row : db.rows(std::string("select * from ") + table)) rows.push_back(std::move(row));
    }
    for (auto& row : db.rows("select * from cbtes")) rows.push_back(std::move(row));
    return rows;
  };
  const Rows before = everything_but_the_entry();

  open_stored(receipt);
  // In a stored receipt the payment and the loading of instalments are locked, while the entry can
  // still be opened and confirmed.
  EXPECT_FALSE(user.is_enabled("?VALORES:AGREGAR"));
  EXPECT_FALSE(user.is_enabled("?BCARGAR"));
  user.key(ui::keys::f(6));
  // The grid leaves a zero side blank, where the table holds 0.00 for it.
  EXPECT_EQ(user.rows("?CHILDLIST", {"Alias", "Debe", "Haber"}),
            (Rows{{"1101", "100.000,00", ""}, {"1201", "", "100.000,00"}}));
  user.press("?OK");
  ASSERT_FALSE(user.has_window());

  EXPECT_EQ(
      db.rows("select item, alias, debe, haber from cbtes_ctas_contables where id_trans = ? order by item", receipt),
      (Rows{{"1", "1101", "100000.00", "0.00"}, {"2", "1201", "0.00", "100000.00"}}));
  EXPECT_EQ(everything_but_the_entry(), before);
}

}  // namespace
}  // namespace zelvor::testing
