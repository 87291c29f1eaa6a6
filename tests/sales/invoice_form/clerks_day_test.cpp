// The vouchers of an ordinary day, from the customer pick to the print-out and the receipt.

#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "sales/invoice_form/invoice_form.h"
#include "support/invoicing/invoicing_test.h"
#include "support/reports/report_text.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::Rows;

// Pins the clock to 10 March 2026, 9:30, so that due dates can be written out: 30 days later is 9
// April. The destructor releases the clock, so that the fixed time does not outlive the test.
class ClerksDay : public testing::InvoicingTest {
 protected:
  ClerksDay() { set_clock(Timestamp{Date(2026, 3, 10), Time(9, 30)}); }
  ~ClerksDay() override { set_clock(std::nullopt); }

  // The voucher's accounting entry in item order, as account, debit and credit, so a test also
  // checks the sequence of the rows.
  Rows entry(int id) {
    return db.rows("select alias, debe, haber from cbtes_ctas_contables where id_trans = ? order by item", id);
  }
  // What the voucher put in the customer's account, in order of instalment; no rows means that it
  // left no debt there.
  Rows instalments(int id) {
    return db.rows("select fecha_vence, importe, saldo from clientes_ctacte where id_trans = ? order by nro_cuota", id);
  }
  // Needs at least one print: with none, size() - 1 is not a valid index.
  std::string last_print() {
    return testing::text_of(user.screen.printed().at(user.screen.printed().size() - 1).report);
  }

  // In the receipt that opens on the invoice, with the cash that it proposes.
  void collect_in_cash() {
    user.check("?LOC:IMPRIMIR", false);
    // Opens the values window with the amount still owed. The first OK below accepts that value
    // and the second accepts the receipt.
    user.press("?VALORES:AGREGAR");
    user.press("?OK");
    user.press("?OK");
  }
};

TEST_F(ClerksDay, CreditInvoiceWithTwoRatesAPerceptionAndInstalmentsIsPrintedAndCollected) {
  // With 1 the user is asked before the receipt opens; with 2, as in the test of the corrected
  // invoice, it opens at once.
  db.set_parameter("Fact_Cancel_Rec", 1);
  start_voucher("FAA", "Corralón Norte");
  EXPECT_EQ(user.title(), "Ficha de Factura A (Transacción: 0 Estado: Nuevo) Comprobante: 1 Corralón Norte");
  EXPECT_EQ(user.shown("?CBT:FECHA_VENC_D"), "09/04/2026");
  add_line("TOR-10", 10);
  add_line("MOT-05", 2);
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "3.510,00");
  user.type("?CBT:CANT_CUOTAS", "3");
  user.press("?CALCULARCUOTAS");
  user.check("?LOC:IMPRIMIR");
  user.press("?OK");

  // 10 screws make 1000.00 with 21 % VAT of 210.00, and 2 motors make 2000.00 with 10.5 % VAT,
  // also 210.00. The perception is 3 % of the 3000.00 net, 90.00, which gives 3510.00.
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "comprobante_nro, imp_gravado, imp_iva, imp_gravado2, imp_iva2, imp_percep, saldo"),
              ElementsAre("1", "1000.00", "210.00", "2000.00", "210.00", "90.00", "3510.00"));
  // 3510.00 in three parts is 1170.00 each, due at steps of 30 days: 9 April, 9 May and 8 June.
  EXPECT_EQ(instalments(id), (Rows{{"2026-04-09", "1170.00", "1170.00"},
                                   {"2026-05-09", "1170.00", "1170.00"},
                                   {"2026-06-08", "1170.00", "1170.00"}}));
  // The two VAT amounts share one row of 420.00, and the nets share one of 3000.00. With the 90.00
  // of perception the credits equal the debit of 3510.00.
  EXPECT_EQ(entry(id), (Rows{{"1201", "3510.00", "0.00"},
                             {"2101", "0.00", "420.00"},
                             {"4101", "0.00", "3000.00"},
                             {"2102", "0.00", "90.00"}}));
  EXPECT_THAT(last_print(), AllOf(HasSubstr("Corralón Norte"), HasSubstr("3.510,00")));

  EXPECT_EQ(user.answer(), "¿Desea ingresar el recibo para cancelar el comprobante generado?");
  collect_in_cash();
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), RequestCompleted);
  EXPECT_THAT(header(id, "id_estado_cbte, saldo"), ElementsAre("2", "0.00"));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'FAA'"), (Rows{{"2"}}));
}

// The passer-by's placeholder name gives way to the buyer's, typed with a tax id; the VAT category stays.
TEST_F(ClerksDay, ThePasserBysPlaceholderNameIsClearedButNotItsVatCategory) {
  // Renamed before the voucher starts, because the customer is picked by name. Any other name is
  // kept as the recipient, as the next test shows with Consumidor Final.
  db.execute("update clientes set razon_social = 'NO DEFINIDO' where id_cliente = 1");
  start_voucher("FAB", "NO DEFINIDO");
  EXPECT_EQ(user.shown("?CBT:DESTINATARIO"), "");
  EXPECT_EQ(user.shown("?CBT:ID_IVA"), "CF");
}

TEST_F(ClerksDay, CashSaleToAPasserByIsPaidWithCashAndLeavesNoDebt) {
  start_voucher("FAB", "Consumidor Final");
  EXPECT_EQ(user.shown("?CBT:DESTINATARIO"), "Consumidor Final");
  EXPECT_FALSE(user.is_enabled("?CBT:ID_COND_PAGO"));
  user.press("?ACEPTAR");
  // The refusal comes from the button itself, before a values window opens.
  EXPECT_EQ(user.answer(), "Debe ingresar primero el item a facturar");
  user.type("?CBT:DESTINATARIO", "Juan Pérez");
  add_line("TOR-10", 2);

  // Half of it first: the save then asks for the rest.
  user.press("?ACEPEFE");
  user.type("?VAL:IMPORTE", "100");
  user.press("?OK");
  // Two screws with VAT make 242.00, so after 100 the window comes back with the missing 142.00.
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "142,00");
  user.press("?OK");
  const int id = save();

  EXPECT_THAT(header(id, "destinatario, id_iva, id_estado_cbte, imp_total, saldo"),
              ElementsAre("Juan Pérez", "CF", "2", "242.00", "0.00"));
  // The cash register gets one movement for the whole sale, while the two payments stay separate
  // as values.
  EXPECT_EQ(db.rows("select importe, id_periodo_caja from cajas_mov"), (Rows{{"242.00", "1"}}));
  EXPECT_EQ(db.rows("select importe from valores order by id_valor"), (Rows{{"100.00"}, {"142.00"}}));
  EXPECT_THAT(instalments(id), IsEmpty());
}

// Unlike the counter, the invoice accepted in cash without a line still asks for the values, and then tries the save,
// whose own checks refuse a total of nothing.
TEST_F(ClerksDay, AnEmptyVoucherAcceptedInCashAsksForValuesAndLeavesTheRefusalToTheSave) {
  start_voucher("FAB", "Consumidor Final");
  user.press("?ACEPEFE");
  EXPECT_THAT(user.title(), HasSubstr("Ingreso de Valores"));
  // Closing without a value does not call the save off here, so the next message is the save's own
  // refusal.
  user.close();
  EXPECT_EQ(user.answer(), "El total del comprobante no puede ser 0(cero).");
  EXPECT_THAT(user.title(), HasSubstr("Ficha de"));
  EXPECT_THAT(db.rows("select id_trans from cbtes"), IsEmpty());
}

TEST_F(ClerksDay, CardSaleIsSavedOnlyWhenItsValueIsEntered) {
  start_voucher("FAB", "Consumidor Final");
  add_line("TOR-10", 1);
  user.press("?ACEPTAR");
  // Closing the values window drops this attempt and leaves the form open, so the same button can
  // be pressed again.
  user.close();
  EXPECT_THAT(db.rows("select id_trans from cbtes"), IsEmpty());
  user.press("?ACEPTAR");
  user.choose("?VAL:ID_TARJETA", "Tarjeta de crédito");
  user.type("?VAL:TARJETA_NRO", "4111111111111111");
  // Accepting the card value also saves the sale and closes the form.
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select id_tipo_val, id_tarjeta, id_estado_valor, importe from valores"),
            (Rows{{"TAR", "TCRED", "3", "121.00"}}));
}

TEST_F(ClerksDay, SaleThatGoesBackToCreditForgetsItsCash) {
  start_voucher("FAA", "Ferretería del Sur");
  add_line("TOR-10", 1);
  EXPECT_FALSE(user.is_visible("?TABFORMA"));
  // Condition 1 is a cash sale and brings in the values; condition 2 is on credit. The value
  // entered in between has to be dropped, or the 121.00 would be both paid and owed.
  user.type("?CBT:ID_COND_PAGO", "1");
  user.press("?VALORES:AGREGAR");
  user.press("?OK");
  EXPECT_EQ(user.shown("?LOC:DESCRIPCAJA"), "Caja Central");
  user.type("?CBT:ID_COND_PAGO", "2");
  // The invoice accepts in cash or with a card only a cash sale.
  EXPECT_FALSE(user.is_visible("?ACEPEFE"));
  EXPECT_FALSE(user.is_visible("?ACEPTAR"));
  EXPECT_THAT(header(save(), "saldo"), ElementsAre("121.00"));
  EXPECT_THAT(db.rows("select id_valor from valores"), IsEmpty());
}

TEST_F(ClerksDay, CreditNoteNamesItsInvoiceAndLowersTheAccount) {
  const int invoiced = invoice("FAA", "Ferretería del Sur", "TOR-10", 5);
  start_voucher("NCA", "Ferretería del Sur");
  // 2 x 50.00 with 21 % VAT makes 121.00, so the note covers just a part of the invoice.
  add_line("TOR-10", 2, "50.00");
  user.press("?BTNSELECCIONARCBTEASOC");
  user.pick("FAA");
  EXPECT_EQ(user.shown("?LOC:DESCRIPASOCIADO"), "FAC A 0001-00000001");
  const int id = save();

  EXPECT_THAT(header(id, "flag_tipo_asoc, id_trans_origen"), ElementsAre("C", concat(invoiced)));
  // A credit note enters the account as a negative amount, while its entry keeps positive amounts
  // and swaps debit and credit.
  EXPECT_EQ(instalments(id), (Rows{{"2026-04-09", "-121.00", "-121.00"}}));
  EXPECT_EQ(entry(id), (Rows{{"1201", "0.00", "121.00"}, {"2101", "21.00", "0.00"}, {"4101", "100.00", "0.00"}}));
}

TEST_F(ClerksDay, InvoiceInDollarsKeepsTheRateThatWasTyped) {
  start_voucher("FAA", "Corralón Norte");
  user.press("?CALLLOOKUP:MONEDA");
  user.pick("DOL");
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1.000,0000");
  add_line("MOT-05", 1, "100");
  // Typed after the pick has proposed 1.000,0000 and after the line is in, so neither may
  // overwrite it.
  user.type("?CBT:COTIZACION", "1200");
  const int id = save();

  // The voucher stays in dollars: 100.00 net, 10.50 VAT and 3.00 perception make 113.50.
  EXPECT_THAT(header(id, "id_moneda, cotizacion, imp_percep, imp_total"),
              ElementsAre("DOL", "1200.0000", "3.00", "113.50"));
  // The entry is in pesos at the typed rate: 113.50 x 1200 = 136200.00. The customer's side goes
  // to 1202, not to the 1201 of the peso invoices.
  EXPECT_EQ(entry(id), (Rows{{"1202", "136200.00", "0.00"},
                             {"2101", "0.00", "12600.00"},
                             {"4101", "0.00", "120000.00"},
                             {"2102", "0.00", "3600.00"}}));
}

TEST_F(ClerksDay, APesoVoucherIsAtRateOneWhateverItHeld) {
  const int stored = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  // Plants a rate that the form would not let the user type. If it were applied, the entry would
  // show 605.00 in place of 121.00.
  db.execute("update cbtes set cotizacion = 5 where id_trans = ?", stored);
  open_form(ChangeRecord, stored);
  EXPECT_FALSE(user.is_enabled("?CBT:COTIZACION"));
  user.press("?OK");
  EXPECT_THAT(header(stored, "cotizacion, imp_total"), ElementsAre("1.0000", "121.00"));
  EXPECT_EQ(entry(stored), (Rows{{"1201", "121.00", "0.00"}, {"2101", "0.00", "21.00"}, {"4101", "0.00", "100.00"}}));
}

// A voucher without a VAT category charges none, as one whose category names no row: a stored invoice of 3 x 250,00
// at 21 % whose category is blank shows, opened to be changed, 750,00 exempt and no VAT.
TEST_F(ClerksDay, AStoredInvoiceWithoutAVatCategoryIsExemptWhenOpenedToBeChanged) {
  start_voucher("FAA", "Ferretería del Sur");
  add_line("TOR-10", 3, "250");
  const int stored = save();
  for (const char* category : {"", "XX"}) {
    SCOPED_TRACE(category);
    db.execute("update cbtes set id_iva = ? where id_trans = ?", category, stored);
    // Each pass reopens the voucher after its category has changed, and leaves without saving, so
    // that the second pass starts from the stored lines.
    open_form(ChangeRecord, stored);
    EXPECT_EQ(user.shown("?CBT:IMP_EXENTO"), "750,00");
    EXPECT_EQ(user.shown("?CBT:IMP_GRAVADO"), "0,00");
    EXPECT_EQ(user.shown("?CBT:IMP_IVA"), "0,00");
    EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "750,00");
    abandon();
  }
  db.execute("update cbtes set id_iva = '1' where id_trans = ?", stored);
}

TEST_F(ClerksDay, DebitNoteWithoutLinesTakesItsDiscountOnce) {
  start_voucher("NDG", "Ferretería del Sur");
  user.type("?CBT:COMPROBANTE_NRO", "40");
  user.type("?CBT:IMP_GRAVADO", "1000");
  // This amount includes its tax: 110.50 is 100.00 net plus 10.5 %. With 1000.00 and its 210.00
  // the total is 1320.50.
  user.type("?LOC:IMP_IVA2", "110,50");
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.320,50");
  user.type("?CBT:PORC_BONIFICACION:2", "10");
  // Both buttons recalculate after the discount is typed, and neither may take it again: 1000.00
  // becomes 900.00, not 810.00. With VAT the result is 900.00 + 189.00 + 90.00 + 9.45 = 1188.45.
  user.press("?CALCRET");
  user.press("?RECALCULARTOTALES");
  EXPECT_THAT(header(save(), "comprobante_nro, imp_gravado, imp_gravado2, imp_total"),
              ElementsAre("40", "900.00", "90.00", "1188.45"));
}

TEST_F(ClerksDay, CorrectingAPaidInvoiceLeavesItPaidAndAsItWasTaxed) {
  db.set_parameter("Fact_Cancel_Rec", 2);
  start_voucher("FAA", "Corralón Norte");
  add_line("TOR-10", 10);
  user.press("?OK");
  // Read before the receipt is accepted, while the invoice is still the newest voucher.
  const int id = newest_voucher();
  collect_in_cash();
  db.set_parameter("Fact_Cancel_Rec", 0);
  // The invoice was taxed at 3 %: 1000.00 + 210.00 + 30.00 = 1240.00. At the new 5 % it would come
  // to 1260.00, so the unchanged total shows that the perception was not worked out again.
  db.execute("update cbtes_reten_tipos set porc = 5 where id_tipo_reten = 'IIBB'");
  restart();

  open_form(ChangeRecord, id);
  user.fill("?CBT:OBSERVACION", "Retira el cliente");
  save();
  EXPECT_THAT(header(id, "observacion, id_estado_cbte, comprobante_nro, imp_total, saldo"),
              ElementsAre("Retira el cliente", "2", "1", "1240.00", "0.00"));
}

TEST_F(ClerksDay, ViewShowsTheVoucherAndChangesNothing) {
  // These two parameters are what the quick confirmation test sets for F9, so the key has
  // something to act on here if the view let it through.
  db.set_parameter("CBTE_NOTA_ZLV", "FRA");
  db.set_parameter("CBTE_DEVOLUC", "NCA");
  const int id = invoice("FAA", "Corralón Norte", "TOR-10", 1);
  open_form(ViewRecord, id);
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "124,00");
  EXPECT_THAT(user.column("?CHILDLIST:4", "Importe"), ElementsAre("3,00"));
  EXPECT_FALSE(user.is_visible("?OK"));
  for (const char* button : {"?ELEGIRCLIENTE", "?BVEND", "?AGREGAR", "?CALCRET", "?VALIDARESTADO"}) {
    EXPECT_FALSE(user.is_enabled(button)) << button;
  }
  // No question may follow the key; the next press has to find the form itself.
  user.key(ui::keys::f(9));
  user.press("Cerrar");
  EXPECT_EQ(response(), RequestCancelled);
}

TEST_F(ClerksDay, FailedSaveKeepsTheFormAndTheSecondTryTakesTheSameNumber) {
  start_voucher("FAA", "Ferretería del Sur");
  add_line("TOR-10", 1);
  // Lets the save get as far as the customer's account and then breaks it, which has to undo the
  // earlier inserts and free the number.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("insert into clientes_ctacte"); });
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Error al intentar agregar en la Cta Cte del Cliente"));
  db.stop_failing();
  EXPECT_THAT(db.rows("select id_trans from transacciones"), IsEmpty());

  // The entry and the instalment that the first try built follow the new total.
  add_line("TOR-10", 1);
  EXPECT_THAT(header(save(), "comprobante_nro, saldo"), ElementsAre("1", "242.00"));
}

TEST_F(ClerksDay, QuickConfirmationUsesUpANumberOnlyWhenItSaves) {
  db.set_parameter("CBTE_NOTA_ZLV", "FMA");
  db.set_parameter("CBTE_DEVOLUC", "NCA");
  db.execute("update cbtes_tipos set proximo_nro = 70 where id_tipo_cbte = 'FMA'");
  start_voucher("FAA", "Ferretería del Sur");
  // F9 saves the voucher as an FMA. This first try fails on its zero total, and the number 70 has
  // to be still there for the second.
  user.key(ui::keys::f(9));
  EXPECT_EQ(user.answer("Sí"), "Desea confirmar el Comprobante?");
  EXPECT_EQ(user.answer(), "El total del comprobante no puede ser 0(cero).");
  add_line("TOR-10", 1);
  user.key(ui::keys::f(9));
  user.answer("Sí");
  EXPECT_THAT(header(newest_voucher(), "id_tipo_cbte, comprobante_nro, saldo"), ElementsAre("FMA", "70", "121.00"));
}

TEST_F(ClerksDay, NextVoucherRecallsAFieldOfTheLastAndIsAcceptedFromTheKeyboard) {
  // Opens the next invoice as long as the last one was completed, so both passes of the loop below
  // run in one session, which the recalled value needs.
  start([](Context& context) {
    while (open_invoice(context, InsertRecord, 0, e_Fac_Remitos_Form) == RequestCompleted) {
    }
  });
  for (const bool is_first : {true, false}) {
    user.pick("Ferretería del Sur");
    user.pick("FAA");
    add_line("TOR-10", 1);
    user.focus("?CBT:LOTE");
    // Ctrl+H works on the field that has the focus, hence the focus() before it. The first pass
    // gives it a value to recall.
    is_first ? user.fill("?CBT:LOTE", "OC-7") : user.key(ui::keys::ctrl(U'H'));
    user.key(ui::keys::ctrl(ui::keys::enter));
  }
  EXPECT_EQ(db.rows("select lote from cbtes"), (Rows{{"OC-7"}, {"OC-7"}}));
}

TEST_F(ClerksDay, LeavingAsksOnlyWhenSomethingWasTyped) {
  CallingEvent left = e_Ninguno;
  start([&](Context& context) {
    // With the customer handed over, the form asks just for the type. `left` is set once the form
    // has closed and shows the event it hands back.
    context.handover.id_cliente = 2;
    open_invoice(context, InsertRecord, 0, e_Fac_Cliente);
    left = context.handover.evento;
  });
  user.pick("FAA");
  user.key(ui::keys::escape);
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(left, e_Fac_Trans_Actual);

  start_voucher("FAA", "Ferretería del Sur");
  add_line("TOR-10", 1);
  user.close();
  // Sí saves the voucher as the OK button would, so the form ends as completed and not as
  // cancelled.
  EXPECT_EQ(user.answer("Sí"), "¿Desea guardar los cambios antes de salir?");
  EXPECT_EQ(response(), RequestCompleted);
}

}  // namespace
}  // namespace zelvor::sales
