/*
 * Prints vouchers through facturas_imprimir and remitos_imprimir, then checks the number they
 * take, the states they end in and the type's counter. A case stores cbt and its dependent rows
 * with the counter at 5, prints, and compares states() and counter() with the expected values.
 * Further tests cover a number already in use, a write that fails and a printer that fails.
 */
#include "print_test.h"
#include "suite/sales_reports/delivery_note_print.h"
#include "suite/sales_reports/invoice_prints.h"

namespace zelvor::testing {
namespace {

class PrintNumbering : public PrintTest {
 protected:
  void store_with_counter_at_5(const char* type, int number, int state) {
    // The counter is set again for each case, since an earlier case of the same type may have
    // moved it.
    db.execute("update cbtes_tipos set proximo_nro = 5 where id_tipo_cbte = ?", type);
    // A new id keeps this voucher apart from those of earlier cases, which stay in the tables, and
    // states() reads by this id.
    ++cbt.id_trans;
    cbt.cbte_grupo = cbt.id_trans;
    cbt.id_tipo_cbte = type;
    cbt.comprobante_nro = number;
    cbt.id_estado_cbte = state;
    store();
    store_rows_on_hold();
  }

  int counter() {
    return db.sql.value<int>("select proximo_nro from cbtes_tipos where id_tipo_cbte = ?", cbt.id_tipo_cbte);
  }
};

TEST_F(PrintNumbering, Invoices) {
  // In `states`, the number comes first, then the header, instalment, cash movement and concept.
  // "on account" starts as 0 3 3 1 1, takes 5 and becomes 5 1 1 2 2, with the counter at 6; a cash
  // sale ends in 2 instead of 1. Number 8 on an FAA moves the counter to 9 on save but not on a
  // reprint, and a lower number, 2, leaves it at 5.
  const struct {
    const char* what;
    const char* type;
    int number;
    int state;
    int payment;
    Printing printing;
    const char* states;
    int counter;
  } cases[] = {
      {"on account", "FIA", 0, 3, 2, Printing::on_save, "5 1 1 2 2", 6},
      {"cash sale", "FIA", 0, 3, cash, Printing::on_save, "5 2 1 2 2", 6},
      {"first printed from the browse", "FIA", 0, 3, 2, Printing::reprint, "5 1 1 2 2", 6},
      {"the type's initial state", "FEA", 0, 0, 2, Printing::on_save, "5 16 1 2 2", 6},
      {"pending approval", "FIA", 0, 5, 2, Printing::on_save, "5 5 1 2 2", 6},
      {"numbered by the save", "FAA", 8, 1, 2, Printing::on_save, "8 1 1 2 2", 9},
      {"an older one changed", "FAA", 2, 1, 2, Printing::on_save, "2 1 1 2 2", 5},
      {"reprint", "FAA", 8, 1, 2, Printing::reprint, "8 1 1 2 2", 5},
      {"numbered by hand", "FMA", 8, 1, 2, Printing::on_save, "8 1 1 2 2", 5},
      {"voided", "FAA", 2, 3, 2, Printing::reprint, "2 3 3 1 1", 5},
  };
  for (const auto& c : cases) {
    cbt.id_cond_pago = c.payment;
    store_with_counter_at_5(c.type, c.number, c.state);
    // The second print must find the number that the first one gave: taking another would change
    // both the states text and the counter.
    for (const char* call : {"first", "second"}) {
      facturas_imprimir(context(), cbt.id_trans, c.printing);
      EXPECT_EQ(states(), c.states) << c.what << ", " << call;
      EXPECT_EQ(counter(), c.counter) << c.what << ", " << call;
    }
  }
}

TEST_F(PrintNumbering, ATakenNumberIsPassedOverAndTheNewOneDescribesEverything) {
  store_with_counter_at_5("FIA", 0, Est_Cbte_Anulado);
  // `waiting` keeps the id of the unnumbered voucher, while cbt goes on to a second one that
  // already holds number 5. The counter still says 5, so printing has to pass on to 6.
  const int waiting = cbt.id_trans++;
  cbt.comprobante_nro = 5;
  store();

  facturas_imprimir(context(), waiting, Printing::on_save);
  EXPECT_THAT(text_of(printed()), HasSubstr("Nro. 0001-00000006"));
  // Only the first voucher has rows on hold, so two rows come back. A plain union would merge the
  // two equal texts into one.
  EXPECT_EQ(db.rows("select descripcion from clientes_ctacte union all select descripcion from cajas_mov"),
            (Rows{{"FAC A 0001-00000006"}, {"FAC A 0001-00000006"}}));
}

TEST_F(PrintNumbering, AFailedWriteLeavesNothingAndPrintsNothing) {
  store_with_counter_at_5("FIA", 0, Est_Cbte_Anulado);
  // Whatever was written before this statement must be undone too: the voucher keeps number 0 and
  // its states, and the counter stays at 5.
  db.fail_when([](std::string_view statement) { return statement.starts_with("update cajas_mov_conceptos"); });
  EXPECT_THROW(facturas_imprimir(context(), cbt.id_trans, Printing::on_save), db::DatabaseError);
  EXPECT_EQ(states(), "0 3 3 1 1");
  EXPECT_EQ(counter(), 5);
  EXPECT_THAT(user.screen.printed(), IsEmpty());
}

TEST_F(PrintNumbering, AFailedPrinterIsReportedAndTheSaveGoesOn) {
  store_with_counter_at_5("FIA", 0, Est_Cbte_Anulado);
  user.screen.fail_printing("Sin papel");
  // The print failure reaches the user as a message and is not thrown, so the line after the call
  // still runs and sets the response.
  start([this](Context& context) {
    facturas_imprimir(context, cbt.id_trans, Printing::on_save);
    context.response = RequestCompleted;
  });
  EXPECT_EQ(states(), "5 1 1 2 2");
  EXPECT_THAT(user.answer(), AllOf(HasSubstr("No se pudo imprimir FAC A 0001-00000005"), HasSubstr("Sin papel")));
  EXPECT_EQ(response(), RequestCompleted);
}

TEST_F(PrintNumbering, DeliveryNotes) {
  db.execute("update cbtes_tipos set flag_imprime = 1 where id_tipo_cbte in ('REM', 'OFA')");
  const struct {
    const char* type;
    int number;
    int state;
    const char* states;
    int counter;
  } cases[] = {{"REM", 0, 0, "5 0 3 1 1", 6}, {"OFA", 0, 1, "5 1 3 1 1", 6}, {"REM", 8, 1, "8 1 3 1 1", 5},
               {"REM", 0, 3, "0 3 3 1 1", 5}, {"DEV", 0, 1, "0 1 3 1 1", 5}, {"FIA", 0, 1, "0 1 3 1 1", 5}};
  for (const auto& c : cases) {
    store_with_counter_at_5(c.type, c.number, c.state);
    remitos_imprimir(context(), cbt.id_trans);
    remitos_imprimir(context(), cbt.id_trans);
    EXPECT_EQ(states(), c.states) << c.type;
    EXPECT_EQ(counter(), c.counter) << c.type;
  }
}

}  // namespace
}  // namespace zelvor::testing
