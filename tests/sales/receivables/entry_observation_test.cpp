/*
 * Runs the form that edits the observation of one customer instalment and checks what reaches
 * clientes_ctacte when the form is confirmed, cancelled or asked for a row that does not exist.
 * The fixture stores a single row, instalment 2 of transaction 50, and change_observation opens
 * the form on the instalment it is given. Once the form returns, the record it left in the context
 * is copied to saved_, so that a test can compare it with the table.
 */
#include <gmock/gmock.h>

#include "sales/receivables/entry_observation.h"
#include "sales/receivables/exports.h"
#include "support/program/program_test.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::testing {
namespace {

class EntryObservation : public ProgramTest {
 protected:
  EntryObservation() {
    sales::export_receivables(catalogue);
    db.execute("insert into transacciones (id_trans) values (50)");
    db.execute(
        "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, importe, saldo, id_estado_cbte, observacion)"
        " values (50, 2, 2, 300, 300, 1, 'Llamar el lunes')");
  }

  void change_observation(suite::Request request, int nro_cuota) {
    start([=, this](suite::Context& context) {
      context.request = request;
      sales::clientes_ctacte_cambiarobs(context, 50, nro_cuota);
      saved_ = context.record<ClientesCtacte>();
    });
  }

  ClientesCtacte saved_;
};

// A receipt that collects the instalment while the form is open keeps what it stored.
TEST_F(EntryObservation, StoresOnlyTheObservationWhateverTheRequest) {
  for (const auto request : {suite::InsertRecord, suite::ViewRecord}) {
    change_observation(request, 2);
    EXPECT_EQ(user.shown("?CLICTA:OBSERVACION"), "Llamar el lunes");
    // The form has already read a balance of 300 in state 1. A save that wrote its whole record
    // back would undo the 100 and the 4 expected below.
    db.execute("update clientes_ctacte set saldo = 100, id_estado_cbte = 4 where id_trans = 50");
    user.type("?CLICTA:OBSERVACION", "");
    user.press("?OK");
    EXPECT_FALSE(user.has_window());
    EXPECT_EQ(response(), suite::RequestCompleted);
    EXPECT_EQ(db.rows("select saldo, id_estado_cbte, coalesce(observacion, '') from clientes_ctacte"),
              (Rows{{"100.00", "4", ""}}));
    EXPECT_EQ(saved_.saldo, Decimal(100));
    // Puts back the balance and the text that the next request starts from; the state may stay at
    // 4, as each round sets it.
    db.execute("update clientes_ctacte set saldo = 300, observacion = 'Llamar el lunes'");
  }
}

TEST_F(EntryObservation, CancellingStoresNothing) {
  change_observation(suite::ChangeRecord, 2);
  user.type("?CLICTA:OBSERVACION", "Paga en julio");
  user.press("?CANCEL");
  while (user.has_message()) user.answer("&No");
  EXPECT_EQ(response(), suite::RequestCancelled);
  EXPECT_EQ(db.rows("select observacion from clientes_ctacte"), (Rows{{"Llamar el lunes"}}));
}

TEST_F(EntryObservation, AnInstalmentThatDoesNotExistOpensNoWindow) {
  change_observation(suite::ChangeRecord, 3);
  EXPECT_EQ(user.answer(), "Error al leer la cta. cte.");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCancelled);
}

}  // namespace
}  // namespace zelvor::testing
