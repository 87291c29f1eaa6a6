/*
 * Opens the customer statistics window on seeded data and checks its credit fields and its
 * warnings about the CUIT expiry date. The customer travels in the handover, and owe() adds the
 * debts as rows of clientes_ctacte. Each show() opens the window anew, so a change in the data is
 * read by the next one.
 */
#include "sales/voucher_dialogs/customer_statistics.h"

#include "support/program/program_test.h"

namespace zelvor::sales {
namespace {

class CustomerStatistics : public testing::ProgramTest {
 protected:
  void show(int id_cliente) {
    start([=](suite::Context& context) {
      context.handover.id_cliente = id_cliente;
      clientes_estadistica(context);
    });
  }

  void owe(int id_trans, const Decimal& saldo, suite::VoucherState state) {
    db.execute("insert into transacciones (id_trans) values (?)", id_trans);
    db.execute("insert into cbtes (id_trans, id_tipo_cbte, id_cliente, fecha) values (?, 'FAA', 2, ?)", id_trans,
               today());
    db.execute(
        "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, saldo, id_estado_cbte) values (?, 1, 2, ?, ?)",
        id_trans, saldo, state);
  }
};

TEST_F(CustomerStatistics, ABalanceThatReachesTheCreditIsShownAsWithoutCredit) {
  // The limit is the sum of the three credits, 500 + 300 + 0 = 800. The voided 5000 does not
  // count, which leaves a balance of 799.99, one cent short of it.
  db.execute("update clientes set cred_ctacte = 500, cred_chepro = 300, cred_cheter = 0 where id_cliente = 2");
  owe(1, 799.99_d, suite::Est_Cbte_Pendiente);
  owe(2, 5000, suite::Est_Cbte_Anulado);
  show(2);
  EXPECT_EQ(user.shown("?LOC:LIMITE_CREDITO"), "800,00");
  EXPECT_EQ(user.shown("?LOC:CREDDISPONIBLE"), "799,99");
  EXPECT_EQ(user.shown("?LOC:SINCREDITO"), "");
  user.press("?OKBUTTON");

  // One cent more makes 800.00, and the balance moves to the other field: equalling the limit is
  // enough.
  owe(3, 0.01_d, suite::Est_Cbte_Parcial);
  show(2);
  EXPECT_EQ(user.shown("?LOC:CREDDISPONIBLE"), "");
  EXPECT_EQ(user.shown("?LOC:SINCREDITO"), "800,00");
}

TEST_F(CustomerStatistics, WarnsOfTheCuitRegistration) {
  struct Case {
    int id_cliente;
    Date expiry;
    std::string message;
  };
  // An expiry of today still passes, yesterday's does not. The update below has no where clause,
  // so customers 4 and 5 have a blank date as well and yet get no warning.
  for (const Case& it :
       {Case{2, today() - 1, "ATENCION: Fecha de Vto.Inscripción del CUIT vencida"},
        Case{2, {}, "ATENCION: Debe Ingresar la Fecha de Vto. de Inscripción del CUIT"}, Case{2, today(), ""},
        Case{4, {}, ""}, Case{5, {}, ""}, Case{999, {}, "Error al intentar leer el cliente."}}) {
    db.execute("update clientes set fecha_vto_cuit = ?", it.expiry);
    show(it.id_cliente);
    EXPECT_EQ(user.has_message() ? user.answer() : "", it.message);
    user.close();
  }
}

}  // namespace
}  // namespace zelvor::sales
