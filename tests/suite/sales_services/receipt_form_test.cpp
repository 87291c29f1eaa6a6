/*
 * Drives the receipt form from opening to saving and checks what it leaves in the balances of the
 * invoices. collect() opens it for customer 2 on one invoice, add_cash() enters a value, and
 * `saved` receives the id of the new receipt if the form is accepted. The fixture builds on Books,
 * so the accounts are audited as each test ends, on top of its own checks.
 */
#include "suite/sales_services/receipt_form.h"

#include "books.h"
#include "suite/sales_services/exports.h"
#include "suite/sales_services/voucher_applications.h"

namespace zelvor::suite {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

class ReceiptForm : public Books {
 protected:
  ReceiptForm() { export_sales_services(catalogue); }

  void collect(int id_trans) {
    // The id is captured by copy because the form stays open after collect() returns. An id of 0
    // opens it for the customer without naming an invoice.
    start([=, this](Context& context) { saved = recibos_ficha(context, 2, id_trans); });
  }
  void add_cash(std::string_view amount) {
    user.press("?VALORES:AGREGAR");
    user.scan(amount);
  }

  std::optional<int> saved;
};

TEST_F(ReceiptForm, TwoEntersCollectAnInvoiceInCashAndPrintTheReceipt) {
  // An older debt of the same customer must stay open: the money goes to the invoice the form was
  // opened for, not to the oldest.
  const int older = add_invoice({70});
  const int invoice = add_invoice({600, 400});
  collect(invoice);
  // The first Enter accepts the receipt, which has no values yet and so asks for one with the full
  // amount offered. The second takes that amount, and the receipt is saved.
  user.key(ui::keys::enter);
  user.key(ui::keys::enter);

  ASSERT_TRUE(saved);
  // The first row is the voucher and the others its instalments; state 2 goes with a balance of
  // zero and state 1 with an untouched debt.
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"0.00", "2"}, {"0.00", "2"}}));
  EXPECT_EQ(balances(older), (Rows{{"70.00", "1"}, {"70.00", "1"}}));
  EXPECT_THAT(user.screen.printed(), SizeIs(1));

  start([&](Context& context) { cbte_aplicaciones(context, invoice); });
  EXPECT_EQ(user.rows("?DESTINOS", {"Comprobante", "Concepto", "Importe"}),
            (Rows{{"REC X 0001-00000001", "Cuota 1", "600,00"}, {"REC X 0001-00000001", "Cuota 2", "400,00"}}));
  user.double_click("?DESTINOS", 0);
  EXPECT_EQ(user.title(), "Recibo 0001-00000001");
  EXPECT_THAT(user.column("?CUOTAS", "Comprobante"), ElementsAre("FAC A 0001-00000002", "FAC A 0001-00000002"));
}

// As in the other voucher forms, also from the list of debts, where Enter marks a row.
TEST_F(ReceiptForm, CtrlEnterAcceptsItFromTheListOfDebts) {
  const int invoice = add_invoice({600, 400});
  collect(invoice);
  // The cash covers the whole 1000 beforehand, so accepting saves at once and does not ask for
  // values.
  add_cash("1000");
  user.focus("?PENDIENTES");
  user.key(ui::keys::ctrl(ui::keys::enter));

  ASSERT_TRUE(saved);
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"0.00", "2"}, {"0.00", "2"}}));
}

// Accepted with no values, the form asks for them as "Agregar valor" does, and takes a part the same way: what is
// typed stays, and the clerk adds the rest. Only a receipt accepted short of values with some already in is refused,
// and that refusal changes nothing.
TEST_F(ReceiptForm, APartTypedWhenAcceptingIsKeptAsAValueAndTheRestIsAskedFor) {
  const int invoice = add_invoice({600, 400});
  collect(invoice);
  user.press("?OK");
  EXPECT_EQ(user.title(), "Ingreso de Valores - Caja Central");
  // Of the 1000 due, 300 is entered, so 700 is still missing and the form must stay open.
  user.scan("300");

  EXPECT_EQ(user.title(), "Recibo de Cobranza");
  EXPECT_EQ(user.rows("?LISTVALORES", {"Forma de pago", "Importe"}), (Rows{{"Efectivo", "300,00"}}));
  EXPECT_EQ(user.shown("?LOC:FALTA"), "700,00");
  EXPECT_EQ(user.focused(), "?VALORES:AGREGAR");
  EXPECT_FALSE(saved);

  user.press("?OK");
  EXPECT_EQ(user.answer(), "El total en Forma de Pago debe ser mayor o igual a 1.000,00");
  EXPECT_EQ(user.rows("?LISTVALORES", {"Forma de pago", "Importe"}), (Rows{{"Efectivo", "300,00"}}));
  EXPECT_EQ(user.title(), "Recibo de Cobranza");

  user.press("?VALORES:AGREGAR");
  // Enter takes the amount offered, which is the missing 700, and so brings the shortfall to zero.
  user.key(ui::keys::enter);
  EXPECT_EQ(user.shown("?LOC:FALTA"), "0,00");
  user.press("?OK");
  ASSERT_TRUE(saved);
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"0.00", "2"}, {"0.00", "2"}}));
}

TEST_F(ReceiptForm, APaymentIsSharedOutAndItsExcessNeedsConsent) {
  const int invoice = add_invoice({600, 400});
  open("RECIBOS:FICHA");
  user.scan("2");
  EXPECT_EQ(user.focused(), "?PENDIENTES");
  add_cash("700");
  // The 700 fills the instalments in order: 600 for the first and the remaining 100 for the
  // second.
  user.press("?DISTRIBUIR");
  EXPECT_THAT(user.column("?PENDIENTES", "A cobrar"), ElementsAre("600,00", "100,00"));

  // One cent above the instalment's balance of 400 is refused. Escape then drops the edit, and
  // space unmarks the row, so only 600 of the 700 is applied and 100 is left over.
  user.edit_cell("?PENDIENTES", 1, "A cobrar", "400,01");
  EXPECT_EQ(user.answer(), "No puede aplicar un importe mayor a: 400,00");
  user.key(ui::keys::escape);
  user.key(ui::keys::space);
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Quedan PES 100,00 sin aplicar.|Desea generar un Pago a Cuenta?");
  // Reading the question did not consent to it, so the receipt is still unsaved and OK has to ask
  // again.
  user.press("?OK");
  user.answer("Sí");

  EXPECT_EQ(response(), RequestCompleted);
  EXPECT_EQ(balances(invoice), (Rows{{"400.00", "4"}, {"0.00", "2"}, {"400.00", "1"}}));
  // The second instalment still owes 400 and the payment on account counts as minus 100, which
  // makes 300.
  EXPECT_EQ(db.rows("select sum(saldo) from clientes_ctacte"), (Rows{{"300.00"}}));
}

TEST_F(ReceiptForm, ANameOrATaxIdTypedForTheCustomerOpensThePickListOnIt) {
  add_invoice({600});
  open("RECIBOS:FICHA");
  // A text that matches nobody still opens the list with the text in its search box. Leaving it
  // must clear the field, so the text is not taken for a customer.
  user.scan("tenaza");
  EXPECT_EQ(user.title(), "Elegir Cliente");
  EXPECT_EQ(user.shown("?BUSCAR"), "tenaza");
  EXPECT_THAT(user.rows("?LIST"), ::testing::IsEmpty());
  user.key(ui::keys::escape);
  EXPECT_EQ(user.focused(), "?CBT:ID_CLIENTE");
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "");

  // The name is found without its accent, and the tax id with its dashes.
  for (const char* typed : {"ferreteria", "30-79200002-5"}) {
    user.scan(typed);
    EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("2")) << typed;
    user.key(ui::keys::enter);
    EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "2");
    EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
    EXPECT_EQ(user.focused(), "?PENDIENTES");
    user.focus("?CBT:ID_CLIENTE");
  }
}

TEST_F(ReceiptForm, TheFirstDebtMarkedDecidesTheCurrency) {
  add_invoice({70});
  // The receipt opens on the foreign debt, whose 10 show as 10.000,00 missing. The peso debt in
  // row 0 can be marked only after the others are unmarked, and the missing amount is then 70,00.
  collect(add_invoice({10}, "DOL"));
  EXPECT_EQ(user.shown("?LOC:FALTA"), "10.000,00");
  user.click("?PENDIENTES", 0, "Comprobante");
  user.key(ui::keys::space);
  EXPECT_EQ(user.answer(), "Un recibo cancela cuotas de una sola moneda.");
  user.press("?DESMARCAR");
  user.click("?PENDIENTES", 0, "Comprobante");
  user.key(ui::keys::space);
  EXPECT_EQ(user.shown("?LOC:FALTA"), "70,00");

  user.press("?CANCEL");
  EXPECT_FALSE(saved);
}

TEST_F(ReceiptForm, AForeignRateMustBeAboveZeroAndTheNationalOneIsFixedAtOne) {
  collect(add_invoice({10}, "DOL"));
  user.type("?CBT:COTIZACION", "0");
  EXPECT_EQ(user.answer(), "La cotización debe ser mayor que cero.");
  user.type("?CBT:COTIZACION", "950");
  // Going back to pesos must replace the 950 just typed with 1 and lock the field.
  user.choose("?CBT:ID_MONEDA", "Pesos");
  EXPECT_FALSE(user.is_enabled("?CBT:COTIZACION"));
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1,0000");
  user.press("?CANCEL");
}

TEST_F(ReceiptForm, AFailedSaveKeepsTheFormAndADebtCollectedElsewhereIsReadAgain) {
  const int invoice = add_invoice({100});
  collect(invoice);
  add_cash("100");
  // Only the commit fails, so the receipt's rows have been written by then and must be rolled back
  // while the form keeps what was entered.
  db.fail_when([](std::string_view statement) { return statement == "commit"; });
  user.press("?OK");
  user.answer();
  db.stop_failing();

  // This stands for another desk collecting 70 in the meantime. No condition is needed, as the
  // failed receipt left no rows and the invoice is the only voucher here.
  db.execute("update clientes_ctacte set saldo = 30, id_estado_cbte = 4");
  db.execute("update cbtes set saldo = 30, id_estado_cbte = 4");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("otro puesto"));
  EXPECT_EQ(user.rows("?PENDIENTES", {"Saldo", "A cobrar"}), (Rows{{"30,00", "30,00"}}));
  // The cash of 100 now meets a debt of 30, so the 70 left over needs consent and stays as the
  // receipt's balance.
  user.press("?OK");
  user.answer("Sí");
  EXPECT_EQ(db.rows("select imp_total, saldo from cbtes where id_trans = ?", saved.value()),
            (Rows{{"100.00", "70.00"}}));
}

TEST_F(ReceiptForm, OffersNoDebtOfAVoucherThatIsNotInForceAndNeedsAnOpenTill) {
  // The invoice has an open balance, but it awaits approval, so its debt must not be listed.
  db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", Est_Cbte_Pend_Aprob, add_invoice({100}));
  collect(0);
  EXPECT_THAT(user.rows("?PENDIENTES"), SizeIs(0));
  user.press("?CANCEL");

  // With no till open the user gets a message and the form does not appear at all.
  db.execute("update cajas_periodos set id_estado_caja = 2");
  collect(0);
  EXPECT_THAT(user.answer(), HasSubstr("ninguna caja abierta"));
  EXPECT_FALSE(user.has_window());
}

}  // namespace
}  // namespace zelvor::suite
