/*
 * Checks what follows an invoice once it is generated: whether its receipt is offered, and what
 * becomes of the invoice when that receipt is saved or cancelled. The constructor stores one
 * pending invoice, collect() opens the collection on it under a given parameter, and state() reads
 * back how it ended.
 */
#include <gmock/gmock.h>

#include "sales/voucher_dialogs/exports.h"
#include "support/program/program_test.h"
#include "tables/cbtes.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::sales {
namespace {

class InvoiceCollection : public testing::ProgramTest {
 protected:
  InvoiceCollection() {
    export_voucher_dialogs(catalogue);
    db.execute("insert into transacciones (id_trans) values (1)");
    // The total, the balance and the single instalment below are all 121, so one receipt can
    // settle the invoice whole.
    db.sql.insert(Cbtes{.id_trans = 1,
                        .id_tipo_cbte = "FAA",
                        .id_estado_cbte = 1,
                        .fecha_d = today(),
                        .id_cliente = 2,
                        .id_moneda = "PES",
                        .cotizacion = 1,
                        .imp_total = 121,
                        .saldo = 121});
    db.sql.insert(ClientesCtacte{.id_trans = 1,
                                 .nro_cuota = 1,
                                 .id_cliente = 2,
                                 .importe = 121,
                                 .saldo = 121,
                                 .id_moneda = "PES",
                                 .id_estado_cbte = 1});
  }

  // The parameter is set before the restart, so that the program starts with it.
  void collect(int fact_cancel_rec, std::string_view id_trans = "1") {
    db.set_parameter("Fact_Cancel_Rec", fact_cancel_rec);
    restart();
    open("FACT:COBRAR", {id_trans});
  }

  int state() { return db.sql.find<Cbtes>(1)->id_estado_cbte; }
};

TEST_F(InvoiceCollection, TheParameterSaysWhetherToAskAndASavedReceiptEndsIt) {
  // Values 0 and 3 open nothing, and neither does 2 when the id is unknown or not a number.
  // Further on, 1 asks before the receipt and 2 goes straight to it.
  for (const auto& [parameter, id_trans] : {std::pair{0, "1"}, {3, "1"}, {2, "404"}, {2, "x"}}) {
    collect(parameter, id_trans);
    EXPECT_FALSE(user.has_window()) << parameter << " " << id_trans;
  }
  collect(1);
  EXPECT_EQ(user.answer("No"), "¿Desea ingresar el recibo para cancelar el comprobante generado?");
  EXPECT_FALSE(user.has_window());

  collect(1);
  user.answer("Si");
  user.press("?OK");
  user.key(ui::keys::enter);
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(state(), suite::Est_Cbte_Cumplido);
}

// The three rounds share one invoice, so their order matters: the first two must leave it pending
// for the last to void it.
TEST_F(InvoiceCollection, ACancelledReceiptOffersToVoidTheInvoice) {
  collect(2);
  user.close();
  EXPECT_EQ(user.answer("No"), "Ud. canceló la cobranza, ¿Desea anular el comprobante generado?");
  EXPECT_EQ(state(), suite::Est_Cbte_Pendiente);

  collect(2);
  user.close();
  // The failure strikes the instalment's update, and the invoice must then stay pending too, not
  // end up half voided.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("update clientes_ctacte"); });
  user.answer("Si");
  EXPECT_THAT(user.answer(), ::testing::StartsWith("Ocurrió un error al Anular el Comprobante.|"));
  EXPECT_EQ(state(), suite::Est_Cbte_Pendiente);
  // Without this the last round would fail in the same way.
  db.stop_failing();

  collect(2);
  user.close();
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Anulación Satisfactoria.");
  EXPECT_EQ(state(), suite::Est_Cbte_Anulado);
}

}  // namespace
}  // namespace zelvor::sales
