/*
 * Drives the invoice form through a save and checks what follows it: authorisation, printing,
 * voiding, credit notes, coupons, credentials and financing. The tests set parameters or rows
 * first, press buttons through `user`, then read what was stored. Messages and windows come up in
 * a fixed sequence, so they have to be answered in that order. newest_voucher() has to be read
 * before a later step stores another voucher. In the electronic tests `flag_demo` 0 leads to a
 * refusal and 1 to an authorisation, while `Fact_Cancel_Rec` 2 brings up the receipt after an
 * accepted save.
 */
#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "suite/data/tags.h"
#include "support/invoicing/invoicing_test.h"
#include "support/reports/report_text.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using testing::Rows;
using ::testing::SizeIs;

// Points the program at the simulated authorisation client and at the test's own database. A test
// that needs another outcome changes `settings`, a parameter or a row after this constructor and
// before accept_one().
class ElectronicInvoice : public testing::InvoicingTest {
 protected:
  ElectronicInvoice() {
    settings = {{"AFIP.Cliente", AFIP_SIMULATOR}, {"DB.Database", db.path()}};
    db.set_parameter("Rece_Auto_Ficha_Fac", 1);
  }

  // Leaves whatever the save brings up, be it a message, a question or the receipt, for the test
  // to deal with. Printing is ticked, so a missing print means that the save withheld it.
  void accept_one() {
    start_voucher("FEA", "Ferretería del Sur");
    add_line("TOR-10", 1);
    user.check("?LOC:IMPRIMIR");
    user.press("?OK");
  }
  // State first and authorisation code second, read anew at each call. In these tests 1 goes with
  // a 14-digit code, 3 with a voided voucher and 16 with one that is neither authorised nor
  // voided; the code is empty in the last two.
  testing::Texts standing() { return header(newest_voucher(), "id_estado_cbte, nro_auto_trib"); }
};

TEST_F(ElectronicInvoice, IsPrintedAsPdfWithItsCodeOnceAuthorised) {
  accept_one();
  ASSERT_THAT(standing(), ElementsAre("1", MatchesRegex("[0-9]{14}")));
  const auto printed = user.screen.printed();
  // Asserted rather than expected, because printed[0] below needs an element to read.
  ASSERT_THAT(printed, SizeIs(1));
  EXPECT_EQ(printed[0].target, ui::PrintJob::Target::pdf);
  EXPECT_THAT(testing::text_of(printed[0].report), HasSubstr(standing()[1]));
}

TEST_F(ElectronicInvoice, IsVoidedWhenRefusedAndThenNotCollected) {
  // With 2 an accepted save would go on to the receipt, so the absence of a window below shows
  // that a refused one does not.
  db.set_parameter("Fact_Cancel_Rec", 2);
  db.execute("update empresas set flag_demo = 0");
  accept_one();
  EXPECT_EQ(user.answer(), "El comprobante FAC A 0001-00000001 no fue autorizado y quedó anulado.");
  EXPECT_FALSE(user.has_window());
  EXPECT_THAT(standing(), ElementsAre("3", ""));
  EXPECT_THAT(user.screen.printed(), IsEmpty());
}

TEST_F(ElectronicInvoice, SaysWhenTheClientIsMissingAndTheVoidFailsToo) {
  settings["AFIP.Cliente"] = "/nonexistent/client";
  // Makes the void fail on top of the missing client, whatever the case of the statement. The
  // voucher therefore stays at 16, and a single message has to carry both the failed void and the
  // client's path.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("update cbtes set"); });
  accept_one();
  EXPECT_THAT(user.answer(), AllOf(HasSubstr("no se pudo anular"), HasSubstr("/nonexistent/client")));
  EXPECT_THAT(standing(), ElementsAre("16", ""));
}

TEST_F(ElectronicInvoice, GoesByTheModeOfTheBranchWhenToldTo) {
  // From here the branch's mode decides: 0 leaves the voucher at 16 without a code, and 2 asks the
  // user.
  db.set_parameter("RECE_Config", 1);
  db.execute("update empresas_suc set modo_autorizacion = 0");
  accept_one();
  EXPECT_THAT(standing(), ElementsAre("16", ""));

  db.execute("update empresas_suc set modo_autorizacion = 2");
  accept_one();
  // Answering No has the effect of a refusal: the voucher is voided and a second message says so.
  EXPECT_THAT(user.answer("No"), HasSubstr("Desea Aprobar el Cbte"));
  EXPECT_THAT(user.answer(), HasSubstr("quedó anulado"));
}

TEST_F(ElectronicInvoice, ARefusedInvoiceGivesTheOrderBackAndAnAuthorisedOneIsReversedWhenNotCollected) {
  db.set_parameter("Fact_Cancel_Rec", 2);
  const int ordered = order({{"TOR-10", 5, 100}});
  // Runs twice in this test, so the earlier tag is cleared before the order is tagged again. Only
  // the type is picked, since the customer and the lines come from the tagged order.
  const auto invoice_the_order = [&] {
    tagged_vouchers(context()).clear();
    tagged_vouchers(context()).tag(ordered);
    open_form(InsertRecord, 0, e_Ped_Facturar);
    user.pick("FEA");
    user.press("?OK");
  };
  // What is left to invoice of the order's line, as text with four decimals: 5.0000 while no
  // invoice stands against it and 0.0000 once all 5 are taken.
  const auto open_quantity = [&] {
    return db.rows("select cantidad_saldo from cbtes_items where id_trans = ?", ordered);
  };

  // Refused by the tax agency.
  db.execute("update empresas set flag_demo = 0");
  invoice_the_order();
  EXPECT_THAT(user.answer(), HasSubstr("quedó anulado"));
  EXPECT_EQ(open_quantity(), (Rows{{"5.0000"}}));

  // Authorised, and then not collected: it stays in the books, cancelled by an authorised credit note.
  db.execute("update empresas set flag_demo = 1");
  invoice_the_order();
  // Taken before the cancellation, which stores a credit note and makes that the newest voucher.
  const int invoice = newest_voucher();
  user.press("?CANCEL");
  EXPECT_EQ(user.answer(), "Ud. canceló la cobranza, ¿Desea anular el comprobante generado?");
  EXPECT_EQ(user.answer(), "Anulación Satisfactoria.");
  EXPECT_THAT(header(invoice, "id_estado_cbte, saldo"), ElementsAre("2", "0.00"));
  const int note = newest_voucher();
  // The note has its own code, 7000 and ten more digits, and points back to the invoice through
  // id_trans_origen. concat() turns the id into text because header() returns texts.
  EXPECT_THAT(header(note, "id_tipo_cbte, id_estado_cbte, nro_auto_trib, id_trans_origen"),
              ElementsAre("NEA", "2", MatchesRegex("7000[0-9]{10}"), concat(invoice)));
  // The credit note settles the debt but does not reopen the order, whereas the refusal above gave
  // its 5 back.
  EXPECT_EQ(open_quantity(), (Rows{{"0.0000"}}));
}

TEST_F(ElectronicInvoice, ACreditNoteThatIsRefusedIsVoidedAndLeavesTheInvoicePending) {
  db.set_parameter("Fact_Cancel_Rec", 2);
  accept_one();
  const int invoice = newest_voucher();
  user.press("?CANCEL");
  // Switched while the question is open: the invoice already has its authorisation, so the refusal
  // meets the credit note alone.
  db.execute("update empresas set flag_demo = 0");
  EXPECT_EQ(user.answer(), "Ud. canceló la cobranza, ¿Desea anular el comprobante generado?");
  EXPECT_EQ(user.answer(), "El comprobante NC A 0001-00000001 no fue autorizado y quedó anulado.");
  EXPECT_FALSE(user.has_window());
  // Taken from the invoice itself, so that the checks below prove the whole amount is still owed,
  // both in the voucher and in the customer's account.
  const std::string total = header(invoice, "imp_total")[0];
  EXPECT_THAT(header(invoice, "id_estado_cbte, saldo"), ElementsAre("1", total));
  EXPECT_EQ(db.rows("select saldo, id_estado_cbte from clientes_ctacte where id_trans = ?", invoice),
            (Rows{{total, "1"}}));
  EXPECT_THAT(header(newest_voucher(), "id_tipo_cbte, id_estado_cbte, nro_auto_trib"), ElementsAre("NEA", "3", ""));
}

using AfterSave = testing::InvoicingTest;

TEST_F(AfterSave, PreprintedInvoiceIsNumberedByItsPrinting) {
  db.set_parameter("IMPR_PRES_FACT", 2);
  const int id = invoice("FIA", "Ferretería del Sur", "TOR-10", 1);
  EXPECT_THAT(header(id, "comprobante_nro, id_estado_cbte"), ElementsAre("1", "1"));
  EXPECT_THAT(user.screen.printed(), SizeIs(3));
}

TEST_F(AfterSave, NewInvoiceGetsItsCouponAndMarksWhatItsTypeGenerated) {
  // Stored before its type has a procedure, because the text of the procedure embeds this id as
  // the row to return.
  const int earlier = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  db.execute(concat("create procedure generar (id integer) returns (made integer) as begin made = ", earlier,
                    "; suspend; end"));
  db.execute("update cbtes_tipos set imp_sp = 'generar' where id_tipo_cbte = 'FAA'");
  db.set_parameter("Generar_Cupon_Desc", 1);
  db.set_parameter("Imprimir_Cupon_Desc", 1);
  restart();
  // The coupon is stored after the invoice, so the id that comes back is the coupon's. If
  // `earlier` were 7, the new invoice would be 8 with number 2, being the second FAA; voucher 7 is
  // then marked with external number 2 and origin 8.
  const int coupon = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  EXPECT_THAT(header(coupon, "id_tipo_cbte"), ElementsAre("CUPO"));
  EXPECT_THAT(user.screen.printed(), SizeIs(1));
  EXPECT_THAT(header(earlier, "cbte_nro_externo, id_trans_origen"), ElementsAre("2", concat(earlier + 1)));
}

TEST_F(AfterSave, CancelledReceiptMayVoidTheInvoice) {
  db.set_parameter("Fact_Cancel_Rec", 2);
  start_voucher("FAA", "Ferretería del Sur");
  add_line("TOR-10", 1);
  user.press("?OK");
  user.press("?CANCEL");
  EXPECT_EQ(user.answer(), "Ud. canceló la cobranza, ¿Desea anular el comprobante generado?");
  EXPECT_EQ(user.answer(), "Anulación Satisfactoria.");
  // The newest voucher is itself at 3, so no credit note was made, unlike the authorised
  // electronic invoice, which ends at 2 with a note against it.
  EXPECT_THAT(header(newest_voucher(), "id_estado_cbte"), ElementsAre("3"));
}

TEST_F(AfterSave, CredentialsArePrintedAndAMissingCustomOneIsReported) {
  // TOR-10 gets 99, which calls for the procedure CREDENCIAL_PERSONAL, and the other products get
  // 11. The catalogue has no such procedure here, so the first line ends in the message and the
  // one print comes from the second.
  db.execute("update productos set flag_credencial = iif(id_producto = 'TOR-10', 99, 11)");
  start_voucher("FAA", "Ferretería del Sur");
  add_line("TOR-10", 1);
  add_line("MOT-05", 1);
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("No se econtró el procedimiento CREDENCIAL_PERSONAL"));
  EXPECT_THAT(user.screen.printed(), SizeIs(1));
}

TEST_F(AfterSave, CustomCredentialGetsItsLineAndMayAskForTheEntryToBeMadeAgain) {
  // Static because the handler below is turned into a plain function pointer by the plus sign,
  // which a lambda that captures a local does not allow. The value outlives a run of the test,
  // hence the clear().
  static std::string handed;
  handed.clear();
  // The handler receives its line through `handover.filtro` and replies through `handover.evento`.
  // It moves the products to account 4102 and asks for the entry again; the 4102 in the last row
  // below shows that the entry was rebuilt after the handler had run.
  catalogue.add(
      "CREDENCIAL_PERSONAL", +[](Context& context) {
        handed = context.handover.filtro;
        context.sql.execute("update productos set flag_credencial = 0, id_alias_cta_cont = 4102");
        context.handover.evento = e_Fac_Asiento;
      });
  db.execute("update productos set flag_credencial = 99");
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  EXPECT_EQ(handed, concat("A.Id_Trans = ", id, " AND A.Item = 1"));
  EXPECT_EQ(db.rows("select alias from cbtes_ctas_contables order by item"), (Rows{{"1201"}, {"2101"}, {"4102"}}));
}

TEST_F(AfterSave, ExportFromTheMinimumOnIsAlsoPrintedAsACreditInvoice) {
  db.set_parameter("FacCre_Usar", 1);
  db.set_parameter("FacCre_Imp_Min", 200);
  // 1 x 100 is under the minimum of 200 and prints once; 2 x 100 reaches it and prints twice. That
  // makes three prints, with the credit invoice at index 2.
  for (const int quantity : {1, 2}) {
    start_voucher("FAE", "Importadora Oriental");
    add_line("MAN-01", quantity, "100");
    user.check("?LOC:IMPRIMIR");
    save();
  }
  const auto printed = user.screen.printed();
  ASSERT_THAT(printed, SizeIs(3));
  EXPECT_THAT(testing::text_of(printed[2].report), HasSubstr("FACTURA DE CRÉDITO"));
}

TEST_F(AfterSave, PreprintedCashSaleEndsFulfilledAndAChangeDoesNotNumberItAgain) {
  start_voucher("FIA", "Consumidor Final");
  user.type("?CBT:CUIT", "30792000130");
  add_line("TOR-10", 1);
  user.press("?ACEPEFE");
  // This OK belongs to the values window and completes the sale as well, so the id can be read
  // without a save().
  user.press("?OK");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "comprobante_nro, id_estado_cbte"), ElementsAre("1", "2"));
  open_form(ChangeRecord, id);
  save();
  EXPECT_THAT(header(id, "comprobante_nro, id_estado_cbte"), ElementsAre("1", "2"));
}

class FinancedSale : public testing::InvoicingTest {
 protected:
  FinancedSale() {
    db.execute("update valores_tarjetas_cred set flag_credito_auto = 1 where id_tarjeta = 'CREDI'");
    db.set_parameter("CREDI_COND_PAGO", 2);
  }

  // Condition 1 makes it a cash sale, which is what offers ?ACEPEFE. The value proposed there is
  // switched to financing in three instalments, and the last OK stores the sale and then its
  // credit.
  void sell() {
    start_voucher("FAB", "Marta Giménez");
    user.type("?CBT:ID_COND_PAGO", "1");
    add_line("MAN-01", 6);
    user.press("?ACEPEFE");
    user.choose("?VAL:ID_TIPO_VAL", "Financiación");
    user.type("?VAL:CANT_CUOTAS:2", "3");
    user.press("?OK");
  }
};

TEST_F(FinancedSale, BecomesOneCreditInTheAccountHoweverOftenItIsChanged) {
  db.execute("update cbtes_tipos set genera_asiento = 0 where id_tipo_cbte = 'NDA'");
  db.set_parameter("CREDI_Tipo_Cbte", "NDA");
  sell();
  // The credit is stored right after the sale, so the sale's id is one less. Saving the sale again
  // must leave the two rows checked below and not add a second NDA.
  open_form(ChangeRecord, newest_voucher() - 1);
  save();
  EXPECT_EQ(db.rows("select id_tipo_cbte, saldo from cbtes order by id_trans"),
            (Rows{{"FAB", "0.00"}, {"NDA", "300.00"}}));
}

TEST_F(FinancedSale, StaysStoredWhenItsCreditFails) {
  db.set_parameter("CREDI_Tipo_Cbte", "ZZZ");
  sell();
  EXPECT_THAT(user.answer(), HasSubstr("Error al intentar agregar Cbte Financiera"));
  // The credit is attempted after the sale is stored, so its failure is reported while the form
  // still ends as completed.
  EXPECT_EQ(response(), RequestCompleted);
}

}  // namespace
}  // namespace zelvor::sales
