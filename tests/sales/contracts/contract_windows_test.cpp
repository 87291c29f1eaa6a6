/*
 * Drives sales windows as a user would, through typing, picks, presses and messages, and checks
 * both what the screen shows and what the database ends up holding. One fixture covers a house
 * contract whose balance is updated by an index, the other a customer who enrols overdue monthly
 * fees in a payment plan. Their constructors export the windows under test and fill the books
 * before a test body opens anything. Messages have to be answered in the order they come, since
 * they stand between one window step and the next. On the way out both fixtures audit the books,
 * so a test whose screens look right still fails if its accounting does not hold.
 */
#include <gmock/gmock.h>

#include "sales/contracts/exports.h"
#include "sales/contracts/plan_save.h"
#include "sales/receivables/exports.h"
#include "support/accounts/accounts.h"
#include "support/audit/audit.h"
#include "support/program/program_test.h"

namespace zelvor::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Customer 2's house of 1 000.00 (1 149.20 with taxes), contracted in January 2025 at the index of 1 000, which was
// 1 100 in February; and a receipt of 400.00.
class ContractWindows : public ProgramTest {
 protected:
  ContractWindows() {
    sales::export_contracts(catalogue);
    sales::export_receivables(catalogue);
    db.execute(
        "insert into contratos (id_contrato, id_cliente, id_tipo_con, fecha_alta, fecha_desde, activo, id_motivo_est,"
        " id_tipo_cbte) values (1, 2, 1, ?, ?, 1, 0, 'LIQ')",
        Date(2025, 1, 10), Date(2025, 1, 1));
    db.execute("insert into contratos_prod (id_contrato, item, id_producto, precio) values (1, 1, 'TOR-10', 1000)");
    // Naming std::pair on the first element fixes the list's element type, which lets the second
    // be written as plain braces.
    for (const auto& [fecha, valor] : {std::pair{Date(2025, 1, 1), 1000}, {Date(2025, 2, 1), 1100}}) {
      db.execute("insert into valores_monedas_coti (id_moneda, fecha, cotizacion_cpra) values ('CAC', ?, ?)", fecha,
                 valor);
    }
    // The invoice has to exist before the receipt, which then brings the debt down. The id that
    // collect returns is kept because one test looks up the receipt's own account row by it.
    add_invoice(context(), {1000});
    receipt_ = collect(context(), {400});
  }
  // Runs after the test body while the base class, and with it the database, is still alive. An
  // EXPECT is used because googletest's fatal ASSERT macros cannot be used in a destructor.
  ~ContractWindows() override { EXPECT_THAT(audit_books(db.sql), IsEmpty()); }

  int receipt_ = 0;
};

TEST_F(ContractWindows, TheSettlementUpdatesTheBalanceAndCountsThePayment) {
  open("CTACTE:LIQUIDACIONES");
  user.type("?LOC:ID_CLIENTE", "2");
  // The receipt is of this month, and no index of two months before is stored.
  EXPECT_EQ(user.answer(), "ATENCION: NO SE ENCUENTRA INDICE CAC PARA HACER AJUSTE");
  EXPECT_EQ(user.shown("?LOC:CONTRATO"), "1");
  EXPECT_EQ(user.shown("?LOC:CAC_INICIAL"), "1.000,0000");
  // Each row adds to the running balance: 1 000.00 + 40.00 + 109.20 = 1 149.20 with taxes. The
  // index going from 1 000 to 1 100 adds 10 % of that, 114.92, giving 1 264.12. The receipt leaves
  // 864.12 and cancels 400 / 1 264.12 = 31.64257 % of the updated house, not of the original
  // price.
  EXPECT_EQ(user.rows("?QPENDIENTES", {"Descripción", "Debe", "Haber", "Acumulado", "Cancelado", "Val.Casa"}),
            (Rows{{"PRECIO CONTRATO", "1.000,00", "", "1.000,00", "", "0,00"},
                  {"IMPORTE IIBB", "40,00", "", "1.040,00", "", "0,00"},
                  {"IMPORTE IVA", "109,20", "", "1.149,20", "", "1.149,20"},
                  {"AJUSTE INICIAL POR CAC", "114,92", "", "1.264,12", "", "1.264,12"},
                  {"REC X 0001-00000001", "", "400,00", "864,12", "31,64257", "1.264,12"}}));
  EXPECT_EQ(user.shown("?LOC:TOTAL_DEBE_P"), "1.264,12");
  EXPECT_EQ(user.shown("?LOC:TOTAL_HABER_P"), "400,00");
  EXPECT_EQ(user.shown("?LOC:SALDO_PEND"), "864,12");

  user.tab("Consulta Plan de Venta");
  // The fixture stores a contract and its account but no delivery notes, so the plan tab has
  // nothing to list.
  EXPECT_EQ(user.rows("?PLANVENTA").size(), 0);
}

TEST_F(ContractWindows, AHeadingOrdersTheSettlementAndARowIsOnlySelected) {
  open("CTACTE:LIQUIDACIONES");
  user.type("?LOC:ID_CLIENTE", "2");
  EXPECT_EQ(user.answer(), "ATENCION: NO SE ENCUENTRA INDICE CAC PARA HACER AJUSTE");
  const Rows by_date = user.rows("?QPENDIENTES", {"Descripción"});
  // A click inside the list must leave the order alone; only the heading click further down sorts
  // by description. The order is captured first so that the two can be told apart.
  user.click("?QPENDIENTES", 3, "Descripción");
  EXPECT_EQ(user.rows("?QPENDIENTES", {"Descripción"}), by_date);
  user.click_heading("?QPENDIENTES", "Descripción");
  EXPECT_EQ(user.rows("?QPENDIENTES", {"Descripción"}), (Rows{{"AJUSTE INICIAL POR CAC"},
                                                              {"IMPORTE IIBB"},
                                                              {"IMPORTE IVA"},
                                                              {"PRECIO CONTRATO"},
                                                              {"REC X 0001-00000001"}}));
}

// The second payment is numbered 2, but its account row is the receipt's first.
TEST_F(ContractWindows, AnObservationGoesToThePaymentsOwnInstalment) {
  // Collected before the window opens, so that the settlement already lists it when the customer
  // is typed.
  const int second = collect(context(), {100});
  open("CTACTE:LIQUIDACIONES");
  user.type("?LOC:ID_CLIENTE", "2");
  while (user.has_message()) user.answer();
  // The index messages have to be answered first; then the row is found by its voucher number, the
  // second receipt's.
  user.select_row("?QPENDIENTES", "REC X 0001-00000002");
  EXPECT_EQ(user.selected("?QPENDIENTES", "Cuota"), "2");
  user.press("?CAMBIAROBS");
  user.type("?CLICTA:OBSERVACION", "Pagó en efectivo");
  user.press("?OK");
  // The list shows instalment 2 while the stored row has nro_cuota 1. Saving by the number on
  // screen would miss this row, so the check reads the table by the receipt's id.
  EXPECT_EQ(db.rows("select nro_cuota, observacion from clientes_ctacte where id_trans = ?", second),
            (Rows{{"1", "Pagó en efectivo"}}));
  // The list is refreshed after the save and the same row stays selected, so the new text can be
  // read without selecting again.
  EXPECT_EQ(user.selected("?QPENDIENTES", "Observación"), "Pagó en efectivo");
}

// A right click on a line offers its voucher and its observation, as Enter does.
TEST_F(ContractWindows, ARightClickOnALineOffersItsVoucherAndItsObservation) {
  open("CTACTE:LIQUIDACIONES");
  user.type("?LOC:ID_CLIENTE", "2");
  while (user.has_message()) user.answer();
  user.select_row("?QPENDIENTES", "REC X 0001-00000001");
  user.menu("?QPENDIENTES", "&Cambiar Observación");
  user.type("?CLICTA:OBSERVACION", "Transferencia");
  user.press("?OK");
  EXPECT_EQ(db.rows("select observacion from clientes_ctacte where id_trans = ?", receipt_), (Rows{{"Transferencia"}}));
  // The message naming RECIBOS:FICHA shows that the menu entry asked for the receipt's form.
  user.menu("?QPENDIENTES", "&Ver Comprobante");
  EXPECT_THAT(user.answer(), HasSubstr("\"RECIBOS:FICHA\" pertenece al módulo"));
}

// An inactive customer is refused.
TEST_F(ContractWindows, ARefusedCustomerGivesWayToTheOneShown) {
  // Deactivated before the window opens; customer 2 is loaded first so that there is something to
  // go back to.
  db.execute("update clientes set activo = 0 where id_cliente = 3");
  open("CTACTE:LIQUIDACIONES");
  user.type("?LOC:ID_CLIENTE", "2");
  while (user.has_message()) user.answer();
  user.type("?LOC:ID_CLIENTE", "3");
  EXPECT_THAT(user.answer(), HasSubstr("inactivo"));
  // The refusal has to restore the whole screen: the id, the name and the five settlement rows
  // must all still belong to customer 2, or the window would mix two customers.
  EXPECT_EQ(user.shown("?LOC:ID_CLIENTE"), "2");
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
  EXPECT_EQ(user.rows("?QPENDIENTES").size(), 5);
}

TEST_F(ContractWindows, TheRegenerationPlansWhatIsStillOwed) {
  open("PLANEAMIENTO_REMITOS:RECALCULAR:FICHA");
  user.pick("Ferretería del Sur");
  // The paid share comes from the updated balance, 400 / 1 264.12, and the share still to plan is
  // its complement, 68.35743. The total starts at the paid share, rounded to two decimals.
  EXPECT_EQ(user.shown("?LOC:PORCCANCELADO"), "31,64257");
  EXPECT_EQ(user.shown("?LOC:PORCACUMULADO"), "68,35743");
  EXPECT_EQ(user.shown("?LOC:TOTAL_PORCENTAJE"), "31,64");
  user.type("?LOC:ID_PRODUCTO_PU", "TOR-10");
  user.press("?BUTTON10");
  // The single instalment takes the whole remainder, rounded to 68.36, so that 31.64 + 68.36
  // reaches exactly the 100.00 that saving requires.
  EXPECT_EQ(user.rows("?PLANCUOTAS"), (Rows{{"1", "68,36"}}));
  EXPECT_EQ(user.shown("?LOC:TOTAL_PORCENTAJE"), "100,00");
  user.press("?BORRAR_PLAN:2");
  EXPECT_EQ(user.column("?DETALLECUOTAS", "%"), (Texts{"68,36"}));

  // Another customer has paid nothing: the same plan no longer comes to 100 %.
  user.press("?ELEGIRCLIENTE");
  user.pick("Corralón Norte");
  // The paid share falls to zero with the new customer while the planned instalment stays, so the
  // total drops to 68.36 and OK is refused.
  EXPECT_EQ(user.shown("?LOC:TOTAL_PORCENTAJE"), "68,36");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("el porcentaje debe ser igual a 100"));

  user.press("?ELEGIRCLIENTE");
  // Going back to the first customer brings the 31.64 back, so the same untouched plan comes to
  // 100 again and can be saved. The 68.36 % instalment becomes a quantity of 0.6836, and 0.6836 x
  // 1 000 gives the note's 683.60.
  user.pick("Ferretería del Sur");
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  // The note is pending, worth its share of the contract's price.
  EXPECT_EQ(
      db.rows("select c.id_cliente, i.id_producto, i.cantidad, i.id_estado_cbte, i.imp_gravado from cbtes c"
              " join cbtes_items i on i.id_trans = c.id_trans where c.id_tipo_cbte = 'REM' and c.id_estado_cbte <> 3"),
      (Rows{{"2", "TOR-10", "0.6836", "1", "683.60"}}));
}

// The consultation lists each line of the customer's live notes of the plan's type, in date order, at its quantity
// as a percentage of the contract.
TEST_F(ContractWindows, TheRegenerationConsultsEachLineOfThePlansNotes) {
  sales::ContractPlan plan;
  sales::set_voucher_type(context().sql, plan.contract, Text<4>("REM"));
  plan.contract.cbt.id_cliente = 2;
  plan.contract.cbt.id_moneda = "PES";
  plan.contract.cbt.fecha_d = Date(2025, 3, 10);
  // Different quantities, 1 and 2, make the two lines distinguishable in the consultation, where
  // each is shown as its own percentage.
  for (const auto& [product, cantidad] : {std::pair{"TOR-10", 1}, {"MOT-05", 2}}) {
    sales::VoucherLine line;
    line.id_producto = product;
    line.cantidad = cantidad;
    plan.contract.lines.push_back(line);
  }
  plan.instalments = {{.cuota = 1, .fecha = Date(2025, 3, 10), .porcentaje = 12.5_d},
                      {.cuota = 2, .fecha = Date(2025, 4, 10), .porcentaje = 87.5_d}};
  plan.total_porcentaje = 100;
  plan.id_producto_pu = "MAN-01";
  sales::save_plan(context(), plan);
  // The plan is saved a second time and the first note of that second saving is voided, so live
  // and voided notes of the same plan sit side by side.
  const int voided = sales::save_plan(context(), plan).notes.front();
  db.execute("update cbtes set id_estado_cbte = 3 where id_trans = ?", voided);

  open("PLANEAMIENTO_REMITOS:RECALCULAR:FICHA");
  user.pick("Ferretería del Sur");
  user.tab("&3) Consulta Plan de Zelvor");
  // The March rows are 12.5 % of quantities 1 and 2, hence 12.5 and 25. They appear once although
  // the plan was saved twice, because the second March note is voided.
  EXPECT_EQ(user.rows("?LIST3"), (Rows{{"1", "03/2025", "12,5000", "Pendiente"},
                                       {"2", "03/2025", "25,0000", "Pendiente"},
                                       {"3", "04/2025", "87,5000", "Pendiente"},
                                       {"4", "04/2025", "87,5000", "Pendiente"}}));
  user.press("?CANCEL");
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// Customer 2 owes three monthly fees of 1 210.00; the payment plan takes at least two, in three instalments, with 10 %
// off and its first payment at once.
class MoratoriumWindow : public ProgramTest {
 protected:
  MoratoriumWindow() {
    sales::export_contracts(catalogue);
    add_fee_payment_plan(context(), true);
    for (int month = 0; month < 3; ++month) fees_.push_back(add_fee(context()));
  }
  ~MoratoriumWindow() override { EXPECT_THAT(audit_books(db.sql), IsEmpty()); }

  // The shared way into the window: the member is picked first, then the plan. Any refusal is left
  // waiting for the caller to answer.
  void enrol() {
    open("MORATORIACLUB:CALCULAR:FICHA");
    user.pick("Ferretería del Sur");
    user.pick("Plan de pagos de cuotas");
  }

  // Filtering on a positive importe keeps the debit rows of the fees. A saldo of 0.00 means the
  // fee is settled, 1210.00 that it is owed in full.
  Rows open_fees() {
    return db.rows(
        "select saldo from clientes_ctacte a join cbtes_items i on i.id_trans = a.id_trans"
        " where i.id_producto = 'CUOTA-SOC' and a.importe > 0 order by a.id_trans");
  }

  std::vector<int> fees_;
};

TEST_F(MoratoriumWindow, ShowsTheDebtAndUndoesTheEnrolmentWithoutTheFirstPayment) {
  enrol();
  EXPECT_EQ(user.shown("?LOC:CANTIDAD_CUOTAS_ADEUDADAS"), "3");
  // Three fees of 1 210.00 make 3 630.00, and 10 % off leaves 3 267.00 to finance.
  EXPECT_EQ(user.shown("?LOC:IMPORTE_TOTAL_CUOTAS"), "3.630,00");
  EXPECT_EQ(user.shown("?LOC:IMPORTE_MORATORIA"), "3.267,00");
  EXPECT_THAT(user.shown("?MENSAJE"), HasSubstr("3 Cuotas de"));
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Proceso finalizado con éxito");
  EXPECT_EQ(open_fees(), (Rows{{"0.00"}, {"0.00"}, {"0.00"}}));
  // The enrolment replaces the debt: a credit of 3 630.00 settles the old fees, and the discounted
  // 3 267.00 comes back as three instalments of 1 089.00 under the new contract.
  EXPECT_EQ(db.rows("select importe from clientes_ctacte a join cbtes c on c.id_trans = a.id_trans"
                    " where c.id_contrato = 1 order by a.id_trans, a.nro_cuota"),
            (Rows{{"-3630.00"}, {"1089.00"}, {"1089.00"}, {"1089.00"}}));
  // The receipts form opens on the member; leaving it without a receipt undoes it all.
  user.press("?CANCEL");
  Texts told;
  while (user.has_message()) told.push_back(user.answer());
  EXPECT_THAT(told, Contains(HasSubstr("Se ha anulado la adhesión")));
  EXPECT_FALSE(user.has_window());
  // Undoing reopens the fees at their full amount and keeps the contract's row, only marked
  // inactive.
  EXPECT_EQ(open_fees(), (Rows{{"1210.00"}, {"1210.00"}, {"1210.00"}}));
  EXPECT_EQ(db.rows("select activo from contratos where id_contrato = 1"), (Rows{{"0"}}));
}

// An enrolment whose routine names no contract stands: leaving the receipts form only reminds of it, and the window
// closes.
TEST_F(MoratoriumWindow, ACancelledCollectionWithoutAContractIsOnlyARemainder) {
  // Replaces the database routine with one that reports success but returns zero for every id, so
  // the window has no contract to annul. The suspend is what hands the output row back to the
  // caller.
  db.execute(
      "create or alter procedure qpj_moratoria_generar (json varchar(8000)) returns (resultado integer, id_trans"
      " integer, id_trans_nc integer, reservado integer, id_contrato integer, mensaje varchar(400)) as begin"
      " resultado = 0; id_trans = 0; id_trans_nc = 0; reservado = 0; id_contrato = 0; suspend; end");
  enrol();
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Proceso finalizado con éxito");
  // Armed only after the enrolment, as a trap: a statement that names the annulment routine would
  // fail, and stop_failing tells afterwards whether one was attempted.
  db.fail_when([](std::string_view statement) { return statement.find("qpj_moratoria_anular") != statement.npos; });
  user.press("?CANCEL");
  EXPECT_EQ(user.answer(),
            "Ud. canceló la cobranza. Recuerde que el cliente queda adherido a la moratoria/plan de pagos con la nueva "
            "deuda generada.");
  EXPECT_FALSE(db.stop_failing()) << "no annulment is asked for";
  EXPECT_FALSE(user.has_window());
}

// An annulment that cannot run is told, and the window closes: the member stays enrolled once, never twice.
TEST_F(MoratoriumWindow, AnAnnulmentThatCannotRunClosesTheWindow) {
  enrol();
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Proceso finalizado con éxito");
  // The same trap as in the previous test, but here a contract exists, so the annulment is
  // attempted and must hit it.
  db.fail_when([](std::string_view statement) { return statement.find("qpj_moratoria_anular") != statement.npos; });
  user.press("?CANCEL");
  EXPECT_THAT(user.answer(), HasSubstr("Error al intentar anular el plan de pagos / moratoria"));
  EXPECT_TRUE(db.stop_failing());
  EXPECT_FALSE(user.has_window());
  // With the annulment failed, the contract stays active. Exactly one active row shows that the
  // failure neither removed the enrolment nor repeated it.
  EXPECT_EQ(db.rows("select count(*) from contratos where activo = 1"), (Rows{{"1"}}));
}

TEST_F(MoratoriumWindow, RefusesAMemberOutsideWhatTheTypeAllows) {
  // One reason for refusal: the statement that brings it about, and a fragment of the message it
  // must produce.
  struct Case {
    std::string change;
    std::string refusal;
  };
  // The member owes three months, so a minimum of 4 and a maximum of 2 each miss by one. The last
  // case changes the member instead of the plan's type.
  const Case cases[] = {
      {"update contratos_tipos set cant_min_meses = 4", "cant. minima de meses adeudados"},
      {"update contratos_tipos set cant_max_meses = 2", "cant. maxima de meses adeudados"},
      // The list is read as ids, never as part of a statement.
      {"update contratos_tipos set categorias_habilitadas = '7) or (1=1'", "no esta incluida en las categorias"},
      {"update clientes set activo = 0 where id_cliente = 2", "El cliente esta inactivo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    db.execute(c.change);
    enrol();
    EXPECT_THAT(user.answer(), HasSubstr(c.refusal));
    // After the message the window stays open but cannot be confirmed; Cancel is the way out
    // before the next case.
    EXPECT_FALSE(user.is_enabled("?OK"));
    user.press("?CANCEL");
    // Each case shares one database, so both the type's limits and the member are put back.
    // Otherwise a later case could be refused for an earlier reason.
    db.execute("update contratos_tipos set cant_min_meses = 2, cant_max_meses = 0, categorias_habilitadas = ''");
    db.execute("update clientes set activo = 1 where id_cliente = 2");
  }
  // Checked once after the loop: no refused attempt may have left a contract behind, not even an
  // inactive one.
  EXPECT_EQ(db.rows("select count(*) from contratos"), (Rows{{"0"}}));
}

}  // namespace
}  // namespace zelvor::testing
