/*
 * Exercises the receipts list opened by "RECIBOS": voiding a receipt, printing its withholdings,
 * and narrowing the list by business unit and branch. Each test starts with collect_invoice(),
 * which makes an invoice, collects it and remembers its id in invoice_; owed() reads that invoice,
 * so it has meaning only afterwards. Results are checked both on the screen and in the tables,
 * including the audit trail of the voids.
 */
#include <gmock/gmock.h>

#include "runtime/picture.h"
#include "sales/receivables/exports.h"
#include "suite/sales_services/receipt_form.h"
#include "support/invoicing/invoicing_test.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* receipts = "?BROWSE:1";

class ReceiptsBrowse : public InvoicingTest {
 protected:
  ReceiptsBrowse() { sales::export_receivables(catalogue); }

  // A receipt that collects the whole of a new invoice of five screws, in cash, and the value's form that it opens.
  int collect_invoice() {
    invoice_ = invoice("FAA", "Ferretería del Sur", "TOR-10", 5);
    start([this](suite::Context& context) { suite::recibos_ficha(context, 2, invoice_); });
    user.press("?VALORES:AGREGAR");
    // The first OK accepts the value's form and the second the receipt itself; the receipt is then
    // the newest voucher, saved after its invoice.
    user.press("?OK");
    user.press("?OK");
    return newest_voucher();
  }

  // Gives one code for each attempt, sorted by code and not by time. A null answer reads as 0; the
  // tests expect 1 for a void that was done, 2 for one the voiding refused, and 0 when the clerk
  // declined or the cash was closed.
  Rows audit_of_voids() {
    return db.rows(
        "select coalesce(respuesta, 0) from seg_auditoria where procedimiento = 'Recibos: Anular'"
        " order by respuesta");
  }
  std::string owed() { return header(invoice_, "saldo").at(0); }

  int invoice_ = 0;
};

TEST_F(ReceiptsBrowse, VoidingAReceiptMakesItsInvoiceOwedAgainAndIsAudited) {
  const int receipt = collect_invoice();
  // Without a settled invoice to start from, the later check that it is owed again would prove
  // nothing.
  ASSERT_EQ(owed(), "0.00");
  open("RECIBOS");
  EXPECT_EQ(user.column(receipts, "Id Trans"), Texts{std::to_string(receipt)});

  user.press("?BANULAR");
  EXPECT_THAT(user.answer("&Si"), HasSubstr("Anular el comprobante resaltado"));
  // A void that is done says nothing: the list shows it.
  EXPECT_FALSE(user.has_message());
  EXPECT_EQ(header(receipt, "id_estado_cbte"), Texts{"3"});
  // The whole total is owed again, since the receipt had collected all of it.
  EXPECT_EQ(owed(), header(invoice_, "imp_total").at(0));
  EXPECT_EQ(user.selected(receipts, "Estado"), "Anulado");
  EXPECT_EQ(audit_of_voids(), (Rows{{"1"}}));

  // A second void is refused by the voiding itself, which the clerk reads and the audit keeps.
  user.press("?BANULAR");
  user.answer("&Si");
  EXPECT_THAT(user.answer(), HasSubstr("ya está anulado"));
  EXPECT_EQ(audit_of_voids(), (Rows{{"1"}, {"2"}}));
}

TEST_F(ReceiptsBrowse, NothingIsVoidedWhenTheClerkSaysNoOrTheCashIsClosed) {
  const int receipt = collect_invoice();
  open("RECIBOS");
  user.press("?BANULAR");
  user.answer("&No");
  // Closes every cash period, having no condition. The first attempt ended at the clerk's No, so
  // this second one is the first to meet a closed cash.
  db.execute("update cajas_periodos set id_estado_caja = 2");
  user.press("?BANULAR");
  user.answer("&Si");
  EXPECT_EQ(user.answer(), "El Proceso de Anulación no puede ejecutarse |porque la Caja está cerrada.");
  EXPECT_EQ(header(receipt, "id_estado_cbte"), Texts{"2"});
  EXPECT_EQ(owed(), "0.00");
  // Both attempts leave a row, though neither voided anything.
  EXPECT_EQ(audit_of_voids(), (Rows{{"0"}, {"0"}}));
}

TEST_F(ReceiptsBrowse, PrintsTheWithholdingsOfTheReceiptOrSaysThereAreNone) {
  const int receipt = collect_invoice();
  open("RECIBOS");
  user.press("?IMPRETENCIONES");
  EXPECT_EQ(user.answer(), "El recibo no tiene retenciones.");

  db.execute(
      "insert into cbtes_reten (id_trans, renglon, id_tipo_reten, nro, fecha, imp_base_imponible, porc, importe)"
      " values (?, 1, 'RGAN', 4471, current_date, 500, 2, 10)",
      receipt);
  // Counted beforehand so that the check concerns this press alone, whatever was printed before
  // it.
  const std::size_t printed = user.screen.printed().size();
  user.press("?IMPRETENCIONES");
  ASSERT_EQ(user.screen.printed().size(), printed + 1);
  EXPECT_THAT(text_of(user.screen.printed().back().report),
              HasSubstr("Retención de Ganancias | 4471 | " + show(today(), "d6") + " | 500,00 | 2,0000 | 10,00"));
  // The receipt's own books know nothing of it.
  db.execute("delete from cbtes_reten");
}

TEST_F(ReceiptsBrowse, ListsReceiptsOfEitherSignWithinTheWorkingContext) {
  const int receipt = collect_invoice();
  db.execute("update cbtes_tipos set id_unid_negocio = 'MAY', id_sucursal = 1 where compromete_recibos = 1");
  // Runs after the broader update, so that type APP ends in branch 2 even if that update touched
  // it too.
  db.execute("update cbtes_tipos set id_unid_negocio = '', id_sucursal = 2 where id_tipo_cbte = 'APP'");
  db.execute("insert into transacciones (id_trans) values (900)");
  // Voucher 900 is void and of type APP; the list must still show it, since state plays no part in
  // this tab's cases.
  db.execute(
      "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_cliente, fecha)"
      " values (900, 'APP', 2, 1, 3, 2, current_date)");
  const std::string mine = std::to_string(receipt);

  // With the parameter at 0 the branch isn't compared: unit MAY with branch 2 still lists the
  // receipt, whose type is in branch 1. With it at 1 the same pair lists nothing, for no type has
  // both. Branch 0 doesn't narrow the list even then.
  const struct {
    int filtrar_suc_rec;
    const char* unit;
    int branch;
    Texts listed;
  } cases[] = {
      {0, "", 5, {mine, "900"}}, {0, "MAY", 2, {mine}}, {1, "", 0, {mine, "900"}},
      {1, "", 2, {"900"}},       {1, "MAY", 1, {mine}}, {1, "MAY", 2, {}},
  };
  for (const auto& c : cases) {
    db.set_parameter("Filtrar_Suc_Rec", c.filtrar_suc_rec);
    // Parameters are read once by each run of the program.
    restart();
    // Unit and branch belong to the running application, so they are set after the restart and
    // before the list is opened.
    application().glo.id_unid_negocio.set(c.unit);
    application().glo.id_sucursal.set(c.branch);
    open("RECIBOS");
    user.tab("Por Transacción");
    EXPECT_EQ(user.column(receipts, "Id Trans"), c.listed) << c.filtrar_suc_rec << c.unit << c.branch;
    // An empty list has no receipt to view, so the button must be disabled.
    EXPECT_EQ(user.is_enabled("?VER"), !c.listed.empty());
    user.tab("Por Estado");
    EXPECT_EQ(user.shown("?CBTES_ESTADOS:ELEGIR"), "Elegir Estados");
    user.press("?CLOSE");
  }
}

}  // namespace
}  // namespace zelvor::testing
