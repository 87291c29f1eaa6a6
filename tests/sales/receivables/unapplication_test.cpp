/*
 * Tests two operations on a customer's current account: un-applying, which undoes the links
 * between vouchers and leaves their amounts open again, and the control, which finds and mends
 * balances and states that disagree. Accounts are built with add_invoice() and collect(), which
 * work on customer 2 unless told otherwise, and the operation runs directly or through its window.
 * The outcome is read with balances(): its first row is the voucher's unsigned balance and state,
 * and each further row is an instalment's signed amount, balance and state.
 */
#include "sales/receivables/account_unapplication.h"

#include "accounts_test.h"
#include "sales/receivables/account_control.h"
#include "sales/receivables/voucher_application.h"
#include "suite/data/voiding.h"
#include "support/faults/failing_statements.h"

namespace zelvor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Unapplication : public AccountsTest {
 protected:
  // The rows of the company's tables that un-applying the account of `id_cliente` reads, by the engine's counts of the
  // program's connection, each read in a transaction of its own, which sees them anew.
  std::int64_t rows_read_unapplying(int id_cliente) {
    const auto rows_read = [&] { return db.rows_read_by(context().sql); };
    const std::int64_t before = rows_read();
    sales::unapply_account(context(), id_cliente);
    return rows_read() - before;
  }

  // Another customer's history of settled invoices.
  void add_history_of_another_customer() {
    // Forty invoices are well above the five rows of slack that the tests allow, so reading even
    // one row for each of them would show.
    for (int i = 0; i < 40; ++i) {
      testing::add_invoice(context(), {20}, {.days_ago = 10 + i, .state = suite::Est_Cbte_Cumplido, .id_cliente = 1});
    }
  }
};

class GroupedUnapplication : public Unapplication {
 protected:
  // Set before the test's body runs, so that un-applying a customer also takes in those whose
  // id_cliente_ref names it.
  GroupedUnapplication() { db.set_parameter("Cli_Ref_CtaCte_Agrup", 1); }
};

// Un-applying an account reads the customer's own history: as many rows however much the other customers have.
TEST_F(Unapplication, ReadsAsManyRowsWhateverTheOtherCustomersHistory) {
  add_invoice({600, 400});
  collect({600, 150});
  // This first run also does the real un-applying, so the two measured runs both meet an account
  // that is already open and differ only in the other customer's history.
  rows_read_unapplying(2);  // Its statements prepared.
  const std::int64_t before = rows_read_unapplying(2);
  add_history_of_another_customer();
  const std::int64_t after = rows_read_unapplying(2);
  // Counters stuck at zero would satisfy the comparison below, as 0 is within 0 + 5; this rules
  // that out.
  EXPECT_GT(before, 5) << "The counters do not count";
  EXPECT_LE(after, before + 5) << before;
}

TEST_F(GroupedUnapplication, ReadsAsManyRowsWhateverTheHistoryOfCustomersOutsideTheGroup) {
  add_invoice({500});
  collect({500});
  // The vouchers stay with customer 2, and the runs are made on customer 3, so what is counted
  // includes the reach through the group.
  db.execute("update clientes set id_cliente_ref = 3 where id_cliente = 2");
  rows_read_unapplying(3);
  const std::int64_t before = rows_read_unapplying(3);
  add_history_of_another_customer();
  const std::int64_t after = rows_read_unapplying(3);
  EXPECT_GT(before, 5) << "The counters do not count";
  EXPECT_LE(after, before + 5) << before;
}

// The invoice of 1000 in two instalments has 750 collected, which leaves 250 owed. Un-applying
// doesn't restore the 600 and 400: it leaves one instalment for the full 1000, and likewise one of
// -750 for the receipt.
TEST_F(Unapplication, GivesEveryVoucherOneWhollyOpenInstalmentAndKeepsItemLinks) {
  const int invoice = add_invoice({600, 400});
  const int receipt = collect({600, 150});
  const int credit = add_invoice({100}, "NCA");
  // The credit note takes back the invoice's goods: a link between lines, which stays.
  db.execute(
      "insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe) values (?, 1, ?, 1, 2, 0)",
      invoice, credit);

  // Invoice, receipt and credit note: the credit note counts although none of its amount had been
  // applied.
  EXPECT_EQ(sales::unapply_account(context(), 2), 3);

  EXPECT_EQ(balances(invoice), (Rows{{"1000.00", "1"}, {"1000.00", "1000.00", "1"}}));
  EXPECT_EQ(balances(credit), (Rows{{"100.00", "1"}, {"-100.00", "-100.00", "1"}}));
  EXPECT_EQ(balances(receipt), (Rows{{"750.00", "1"}, {"-750.00", "-750.00", "1"}}));
  // The links that carried the collected amounts are gone, and the link between goods keeps its
  // quantity.
  EXPECT_EQ(db.rows("select id_trans, cantidad from cbtes_aplica where id_trans <> 0"),
            (Rows{{std::to_string(invoice), "2.0000"}}));

  // Done again, nothing changes; and a new receipt applies as on a fresh account.
  sales::unapply_account(context(), 2);
  EXPECT_EQ(balances(invoice), (Rows{{"1000.00", "1"}, {"1000.00", "1000.00", "1"}}));
  // A single instalment of 1000 is enough here because the 600 and 400 no longer exist.
  collect({1000});
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"1000.00", "0.00", "2"}}));
}

// A receipt of another customer that collected one of the account's invoices is not rebuilt: the link undone gives it
// its amount back, as undoing it from a receipt does.
TEST_F(Unapplication, GivesBackToTheOtherCustomersReceiptThatCollectedAnInvoice) {
  const int invoice = add_invoice({600, 400});
  const int receipt = collect({600, 150});
  db.execute("update cbtes set id_cliente = 1 where id_trans = ?", receipt);
  // The voucher and its instalments change customer together; otherwise the receipt would still be
  // partly in the account being un-applied.
  db.execute("update clientes_ctacte set id_cliente = 1 where id_trans = ?", receipt);

  // Just the invoice is counted, as the receipt now lies outside the account.
  EXPECT_EQ(sales::unapply_account(context(), 2), 1);

  EXPECT_EQ(balances(invoice), (Rows{{"1000.00", "1"}, {"1000.00", "1000.00", "1"}}));
  // The receipt keeps its two instalments of -600 and -150, each open again, where a receipt of
  // the account itself would end with one of -750.
  EXPECT_EQ(balances(receipt), (Rows{{"750.00", "1"}, {"-600.00", "-600.00", "1"}, {"-150.00", "-150.00", "1"}}));
  EXPECT_EQ(db.rows("select count(*) from cbtes_aplica where id_trans <> 0"), (Rows{{"0"}}));
}

TEST_F(Unapplication, LeavesVoidedAndUnapprovedVouchersAsTheyAre) {
  const int awaiting = add_invoice({300}, "FAA", 5, "PES", suite::Est_Cbte_Pend_Aprob);
  const int voided = add_invoice({200});
  ASSERT_TRUE(suite::anular_cbte(context(), voided));
  // Taken after the voiding, so that the comparison shows what un-applying alone did.
  const Rows voided_before = balances(voided);

  sales::unapply_account(context(), 2);

  // State 5, awaiting approval, must survive; reopening the invoice would have turned it into 1.
  EXPECT_EQ(balances(awaiting), (Rows{{"300.00", "5"}, {"300.00", "300.00", "5"}}));
  EXPECT_EQ(balances(voided), voided_before);
}

TEST_F(GroupedUnapplication, ReachesTheCustomersThatReferToTheCustomer) {
  const int invoice = add_invoice({500});
  collect({500});
  db.execute("update clientes set id_cliente_ref = 3 where id_cliente = 2");
  // Called for customer 3, while the invoice belongs to customer 2 and is reached through
  // id_cliente_ref.
  sales::unapply_account(context(), 3);
  EXPECT_EQ(balances(invoice), (Rows{{"500.00", "1"}, {"500.00", "500.00", "1"}}));
}

TEST_F(Unapplication, AFailureAtAnyStatementChangesNothing) {
  add_invoice({600, 400});
  collect({600, 150});
  const std::vector<std::string> failures = fail_each_statement(db, [&] { sales::unapply_account(context(), 2); });
  // An empty list would mean that no statement was made to fail, and the test would have tried
  // nothing.
  EXPECT_FALSE(failures.empty());
}

TEST_F(Unapplication, TheWindowAsksAndLogsTheStartAndTheEnd) {
  const int invoice = add_invoice({500});
  collect({500});
  open("CLIENTES_CTACTE:DESAPLICAR", {std::string("2")});
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
  user.press("?DESAPLICAR");
  // Declining must leave the invoice settled, at 0.00 and state 2, which the next check confirms
  // before the same button is pressed again.
  EXPECT_THAT(user.answer("No"), HasSubstr("no se puede deshacer"));
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"500.00", "0.00", "2"}}));

  user.press("?DESAPLICAR");
  user.answer("Sí");
  EXPECT_EQ(balances(invoice), (Rows{{"500.00", "1"}, {"500.00", "500.00", "1"}}));
  const std::string log = user.shown("?LOC:RESULTADO");
  EXPECT_THAT(log, HasSubstr("Inicio de DesAplicación de Cuenta Corriente de Cliente (2) Ferretería del Sur"));
  EXPECT_THAT(log, HasSubstr("Fin de DesAplicación de Cuenta Corriente de Cliente (2)"));
}

TEST_F(Unapplication, AFailedRunSaysSoAndDoesNotSayItFinished) {
  const int invoice = add_invoice({500});
  collect({500});
  open("CLIENTES_CTACTE:DESAPLICAR", {std::string("2")});
  // Set after the invoice and the receipt are in place, since writing their own instalments could
  // meet the same condition.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("insert into clientes_ctacte"); });
  user.press("?DESAPLICAR");
  user.answer("Sí");
  EXPECT_THAT(user.answer(), HasSubstr("No se pudo desaplicar"));
  EXPECT_THAT(user.shown("?LOC:RESULTADO"), Not(HasSubstr("Fin de DesAplicación")));
  // The account is as collected, so whatever the run did before the failing insert was rolled
  // back.
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"500.00", "0.00", "2"}}));
}

// Applying a credit note to an invoice writes an application voucher on each side; undone, each of them is open again
// for what it moved, so that the account still adds up to what the customer owes.
TEST_F(Unapplication, ReopensTheApplicationVouchersOfACreditApplied) {
  const int invoice = add_invoice({100});
  const int credit = add_invoice({100}, "NCA");
  {
    db::Transaction transaction(context().sql);
    // One call for each side, with the same positive amount; both fall in one transaction, so the
    // account can't be left with one side applied.
    for (const int id : {invoice, credit}) {
      sales::cbte_aplicar(context(), {.id_trans = id,
                                      .nro_cuota = 1,
                                      .tipo_cbte_pos = "APP",
                                      .tipo_cbte_neg = "APN",
                                      .fecha = today(),
                                      .amount = 100,
                                      .rate = 1});
    }
    transaction.commit();
  }
  const Rows applications = db.rows("select id_trans, id_tipo_cbte from cbtes where id_tipo_cbte in ('APP', 'APN')");
  ASSERT_EQ(applications.size(), 2u);

  sales::unapply_account(context(), 2);

  EXPECT_EQ(balances(invoice), (Rows{{"100.00", "1"}, {"100.00", "100.00", "1"}}));
  EXPECT_EQ(balances(credit), (Rows{{"100.00", "1"}, {"-100.00", "-100.00", "1"}}));
  for (const Texts& row : applications) {
    // An application voucher reopens with the sign of what it moved: -100.00 for APN and 100.00
    // for APP, while the voucher's own balance is 100.00 in both.
    const std::string open = row[1] == "APN" ? "-100.00" : "100.00";
    EXPECT_EQ(balances(std::stoi(row[0])), (Rows{{"100.00", "1"}, {open, open, "1"}})) << row[1];
  }
  // The four open instalments cancel out: 100 for the invoice, -100 for the credit note, 100 for
  // APP and -100 for APN.
  EXPECT_EQ(db.rows("select sum(saldo) from clientes_ctacte where id_cliente = 2"), (Rows{{"0.00"}}));
}

// A voucher of no amount gets no instalment back; only the customer's own pass reopens it.
TEST_F(GroupedUnapplication, AVoucherOfNoAmountIsReopenedOnlyInTheCustomersOwnPass) {
  // Both invoices start as fulfilled with an amount of zero, so a change of state is the one thing
  // that can tell the two customers apart.
  const int own = add_invoice({0}, "FAA", 5, "PES", suite::Est_Cbte_Cumplido);
  const int referring = testing::add_invoice(context(), {0}, {.state = suite::Est_Cbte_Cumplido, .id_cliente = 3});
  db.execute("update clientes set id_cliente_ref = 2 where id_cliente = 3");
  sales::unapply_account(context(), 2);
  // A single row, as there is no instalment; the state has gone from 2 to 1. The referring
  // customer's invoice stays at 2.
  EXPECT_EQ(balances(own), (Rows{{"0.00", "1"}}));
  EXPECT_EQ(balances(referring), (Rows{{"0.00", "2"}}));
}
// Adds nothing to its base, but TEST_F needs a fixture type under the name that these tests are
// grouped by.
class AccountControl : public AccountsTest {};

TEST_F(AccountControl, FindsAndMendsAnAccountDamagedByHand) {
  const int invoice = add_invoice({600, 400});
  // Settles the first instalment exactly, so the invoice owes 400 and is in state 4, partly
  // collected.
  collect({600});
  EXPECT_THAT(sales::check_account(context(), 2, false), IsEmpty());

  // Two separate faults: a voucher balance of 1000 against instalments that add up to 0 + 400, and
  // a first instalment marked open though it owes nothing.
  db.execute("update cbtes set saldo = 1000 where id_trans = ?", invoice);
  db.execute("update clientes_ctacte set id_estado_cbte = 1 where id_trans = ? and nro_cuota = 1", invoice);
  // Lowered while the account is damaged on purpose, and raised again once a check finds no fault.
  audited = false;
  EXPECT_THAT(sales::check_account(context(), 2, false),
              ElementsAre(Field(&sales::AccountFault::error, "Saldo del comprobante distinto del de sus cuotas"),
                          Field(&sales::AccountFault::error, "Estado de la cuota distinto del de su saldo")));
  // The damage is still there: with false as its last argument the check reports and writes
  // nothing.
  EXPECT_EQ(balances(invoice).front(), (Texts{"1000.00", "4"}));

  // With true it returns the same two faults and also mends them; the balance goes back to 400,
  // the sum of the instalments.
  EXPECT_EQ(sales::check_account(context(), 2, true).size(), 2);
  EXPECT_EQ(balances(invoice), (Rows{{"400.00", "4"}, {"600.00", "0.00", "2"}, {"400.00", "400.00", "1"}}));
  EXPECT_THAT(sales::check_account(context(), 2, false), IsEmpty());
  audited = true;
}

TEST_F(AccountControl, TheWindowChecksAtOnceAndRepairsOnRequest) {
  const int invoice = add_invoice({500});
  db.execute("update cbtes set saldo = 100 where id_trans = ?", invoice);
  open("CLIENTES_CTACTE:ANALIZAR", {std::string("2")});
  // Read without pressing anything, because opening the window already runs the check.
  std::string log = user.shown("?LOC:RESULTADO");
  EXPECT_THAT(log, HasSubstr("Inicio de Control de Datos de Cuenta Corriente de Clientes"));
  EXPECT_THAT(log, HasSubstr("Error: Saldo del comprobante distinto del de sus cuotas\t Mensaje: FAC A 0001-"));
  EXPECT_THAT(log, HasSubstr("Fin de Proceso de Control de Asientos"));

  user.press("?REPARAR");
  // The 500 comes from the instalment: the repair takes the instalments as right and corrects the
  // voucher's 100 to match.
  EXPECT_THAT(user.shown("?LOC:RESULTADO"), HasSubstr("Acción: Saldo corregido a 500"));
  user.press("?PROCESAR");
  EXPECT_THAT(user.shown("?LOC:RESULTADO"), HasSubstr("No se econtraron errores."));
}

// Either key asks for the access key of "Cli_ModifApli"; only the right one opens the applications, of no voucher.
TEST_F(AccountControl, TheAccessKeyOpensTheApplicationsWindowOfNoVoucher) {
  db.set_parameter("Cli_ModifApli", "Llave");
  add_invoice({500});
  open("CLIENTES_CTACTE:ANALIZAR", {std::string("2")});
  const std::string control = user.title();
  for (const ui::Key key :
       {ui::keys::ctrl(ui::keys::f(5)), ui::keys::ctrl(ui::Key{ui::keys::f(5).code, false, false, true})}) {
    user.key(key);
    EXPECT_EQ(user.control("?LOC:CLAVE").look.label, "Ingrese Clave de Acceso");
    // Differs from the parameter only in its capital letter, so the refusal shows that case
    // matters.
    user.type("?LOC:CLAVE", "llave");
    user.press("?CLOSE");
    EXPECT_EQ(user.answer(), "Atención: Clave Inválida");
    EXPECT_EQ(user.title(), control);

    user.key(key);
    user.type("?LOC:CLAVE", "Llave");
    user.press("?CLOSE");
    // Waits for the title instead of expecting the window to be open as soon as the press returns.
    user.wait_until([&] { return user.title() == "Aplicaciones"; });
    // Empty although the account has an invoice, since the window is opened for no voucher.
    EXPECT_EQ(user.rows("?DESTINOS").size(), 0);
    // Closing returns to the control window, so the second key starts from the same place as the
    // first.
    user.close();
    EXPECT_EQ(user.title(), control);
  }
}

}  // namespace
}  // namespace zelvor::testing
