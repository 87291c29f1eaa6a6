/*
 * Checks the two routines that write vouchers against an instalment of another voucher. Applying
 * an amount lowers the instalment's open balance and records a settled voucher linked to it; an
 * exchange difference records a linked voucher with its accounting entry and leaves the balances
 * alone. The caller opens and commits the transaction around either routine. Most tests note the
 * last id, make the call, and then compare the balances and the vouchers written after that id.
 * The sign decides which of the two types passed in is used.
 */
#include "sales/receivables/voucher_application.h"

#include <atomic>

#include "sales/receivables/account_control.h"

#include "application_test.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

// Both helpers give each call a transaction of its own and commit it, so the queries that follow
// read stored rows.
class VoucherApplication : public ApplicationTest {
 protected:
  // A number of 0 leaves the numbering to the counter; any other is used as given. When the
  // routine throws, the commit is never reached.
  sales::ApplicationVoucher apply(int id_trans, int nro_cuota, const Decimal& amount, int number = 0) {
    db::Transaction transaction(context().sql);
    sales::ApplicationVoucher written = sales::cbte_aplicar(context(), {.id_trans = id_trans,
                                                                        .nro_cuota = nro_cuota,
                                                                        .tipo_cbte_pos = "APP",
                                                                        .tipo_cbte_neg = "APN",
                                                                        .fecha = today(),
                                                                        .number = number,
                                                                        .amount = amount,
                                                                        .rate = 1});
    transaction.commit();
    return written;
  }

  // The applied voucher is also the model, and its type is looked up from it. The number is fixed
  // at 7, so both signs carry the same one.
  sales::ApplicationVoucher difference(int id_trans, const Decimal& amount) {
    db::Transaction transaction(context().sql);
    const Cbtes model = db.sql.find<Cbtes>(id_trans).value();
    sales::ApplicationVoucher written =
        sales::cbte_aplicar_difcambio(context(),
                                      {.id_trans = id_trans,
                                       .nro_cuota = 1,
                                       .tipo_cbte_pos = "DCP",
                                       .tipo_cbte_neg = "DCN",
                                       .fecha = today(),
                                       .number = 7,
                                       .amount = amount,
                                       .rate = 1},
                                      model, db.sql.find_or_blank<CbtesTipos>(model.id_tipo_cbte));
    transaction.commit();
    return written;
  }
};

TEST_F(VoucherApplication, LowersTheInstalmentTowardZeroAndRecordsASettledVoucher) {
  const int invoice = add_invoice({100, 50});
  const int before = last_id();
  // 100 - 40 = 60 stays open and the instalment goes to state 4, while the second keeps its 50 and
  // state 1. The voucher's own balance is 60 + 50 = 110.
  const sales::ApplicationVoucher first = apply(invoice, 1, 40);
  // The voucher stays as it was while anything is open.
  EXPECT_EQ(balances(invoice), (Rows{{"110.00", "1"}, {"100.00", "60.00", "4"}, {"50.00", "50.00", "1"}}));
  // An invoice is lowered by the negative type: the amount is stored as 40.00 and its signed
  // counterpart as -40.00.
  EXPECT_EQ(written_after(before), (Rows{{"APN", "1", "40.00", "-40.00", "0.00", "2"}}));
  EXPECT_EQ(first.cbt.id_moneda, "PES");
  // An invoice's application is a credit, so the link runs from the invoice's instalment to it.
  EXPECT_EQ(db.rows("select id_trans, item, id_trans_d, item_d, importe from cbtes_aplica where id_trans_d = ?",
                    first.cbt.id_trans),
            (Rows{{std::to_string(invoice), "1", std::to_string(first.cbt.id_trans), "1", "40.00"}}));

  // 60 - 60 and 50 - 50 bring both instalments to 0, and only then does the voucher itself go to
  // state 2.
  apply(invoice, 1, 60);
  apply(invoice, 2, 50);
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"100.00", "0.00", "2"}, {"50.00", "0.00", "2"}}));
  // The positive type numbers both.
  EXPECT_EQ(db.rows("select comprobante_nro from cbtes where id_trans > ? order by id_trans", before),
            (Rows{{"1"}, {"2"}, {"3"}}));
}

// The application's transaction is inserted dated the application's day, at midnight, and written no more.
TEST_F(VoucherApplication, ItsTransactionIsInsertedOnTheApplicationsDay) {
  // The clock stands three days after the application's date and at an odd hour, so a row dated by
  // the clock could not pass for the right one.
  set_clock(Timestamp{Date(2025, 3, 20), Time(16, 45)});
  const int invoice = add_invoice({100});
  std::atomic<int> updates = 0;
  // Counts only statements that begin by updating this table, in upper or lower case. An insert
  // followed by a correction would end with the same date, and only the count tells the two apart.
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    if (lower(timing.statement).starts_with("update transacciones")) ++updates;
  });
  // Written out instead of calling apply(), which dates everything today.
  db::Transaction transaction(context().sql);
  const sales::ApplicationVoucher written = sales::cbte_aplicar(context(), {.id_trans = invoice,
                                                                            .nro_cuota = 1,
                                                                            .tipo_cbte_pos = "APP",
                                                                            .tipo_cbte_neg = "APN",
                                                                            .fecha = Date(2025, 3, 17),
                                                                            .amount = 100,
                                                                            .rate = 1});
  transaction.commit();
  // The callback refers to the local counter, so it is taken off before that counter goes out of
  // scope.
  db.time_statements(nullptr);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(db.rows("select fecha from transacciones where id_trans = ?", written.cbt.id_trans),
            (Rows{{"2025-03-17"}}));
}

TEST_F(VoucherApplication, ACreditsApplicationIsADebitThatLinksToTheCredit) {
  const int credit = add_invoice({100}, "NCA");
  const int before = last_id();
  // The amount is passed as a positive 100 although the credit's instalment is -100; both signs
  // move toward 0. The 15 is kept as the number.
  const sales::ApplicationVoucher written = apply(credit, 1, 100, 15);
  EXPECT_EQ(balances(credit), (Rows{{"0.00", "2"}, {"-100.00", "0.00", "2"}}));
  EXPECT_EQ(written_after(before), (Rows{{"APP", "15", "100.00", "100.00", "0.00", "2"}}));
  // The reverse of an invoice's link: here the application is the debit and comes first, with the
  // credit as its target.
  EXPECT_EQ(
      db.rows("select id_trans, item, id_trans_d, item_d from cbtes_aplica where id_trans = ?", written.cbt.id_trans),
      (Rows{{std::to_string(written.cbt.id_trans), "1", std::to_string(credit), "1"}}));
}

TEST_F(VoucherApplication, RefusesWhatTheInstalmentDoesNotHaveOpenAndWritesNothing) {
  const int invoice = add_invoice({100});
  const int before = last_id();
  // 101 is one more than the 100 open, and -1 would raise the balance instead of lowering it.
  for (const Decimal amount : {Decimal(101), Decimal(-1)}) {
    EXPECT_THROW(apply(invoice, 1, amount), Error);
  }
  // The invoice has a single instalment, so there is no second one to lower.
  EXPECT_THROW(apply(invoice, 2, 10), Error);
  EXPECT_EQ(balances(invoice), (Rows{{"100.00", "1"}, {"100.00", "100.00", "1"}}));
  // No voucher was left behind by any of the three refusals.
  EXPECT_EQ(last_id(), before);
}

// Nothing applied leaves the instalment in the state that its balance says, as the account's check wants it, though
// the application voucher of 0 is still written.
TEST_F(VoucherApplication, AnAmountOfZeroLeavesTheInstalmentPending) {
  const int invoice = add_invoice({100});
  const int before = last_id();
  apply(invoice, 1, 0);
  EXPECT_EQ(balances(invoice), (Rows{{"100.00", "1"}, {"100.00", "100.00", "1"}}));
  EXPECT_EQ(written_after(before), (Rows{{"APN", "1", "0.00", "0.00", "0.00", "2"}}));
  // The check returns what it finds wrong, so an empty result means that state 1 agrees with the
  // 100 still open.
  EXPECT_THAT(sales::check_account(context(), 2, false), ::testing::IsEmpty());
}

TEST_F(VoucherApplication, ADifferenceIsAVoucherOfItsSignWithItsEntryAndChangesNoBalance) {
  const int invoice = add_invoice({100}, "FAA", 5, "DOL");
  const int before = last_id();
  // 50 takes the positive type and -50 the negative one. Both store the amount as 50.00, and only
  // the signed column differs.
  const sales::ApplicationVoucher gain = difference(invoice, 50);
  const sales::ApplicationVoucher loss = difference(invoice, -50);
  EXPECT_EQ(balances(invoice), (Rows{{"100.00", "1"}, {"100.00", "100.00", "1"}}));
  EXPECT_EQ(written_after(before),
            (Rows{{"DCP", "7", "50.00", "50.00", "0.00", "2"}, {"DCN", "7", "50.00", "-50.00", "0.00", "2"}}));
  // The invoice is in dollars, but its difference is recorded in pesos.
  EXPECT_EQ(gain.cbt.id_moneda, "PES");
  // The two entries mirror each other on 1201, credited 50 here and debited 50 for the opposite
  // sign. The other side goes to 4201 or 4202 according to that sign.
  EXPECT_EQ(db.rows("select alias, debe, haber from cbtes_ctas_contables where id_trans = ? order by item",
                    gain.cbt.id_trans),
            (Rows{{"1201", "0.00", "50.00"}, {"4201", "50.00", "0.00"}}));
  EXPECT_EQ(db.rows("select alias, debe, haber from cbtes_ctas_contables where id_trans = ? order by item",
                    loss.cbt.id_trans),
            (Rows{{"1201", "50.00", "0.00"}, {"4202", "0.00", "50.00"}}));
  // Always from the applied voucher to the difference.
  EXPECT_EQ(db.rows("select id_trans_d from cbtes_aplica where id_trans = ? order by id_trans_d", invoice),
            (Rows{{std::to_string(gain.cbt.id_trans)}, {std::to_string(loss.cbt.id_trans)}}));
}

TEST_F(VoucherApplication, ADifferenceWhoseAccountIsMissingLeavesOutItsLine) {
  const int invoice = add_invoice({100}, "FAA", 5, "DOL");
  // Points the difference at an account that does not exist. The voucher is still written, without
  // an error.
  db.set_parameter("CUENTA_DIF_CAMBIO", 9999);
  const sales::ApplicationVoucher gain = difference(invoice, 50);
  EXPECT_EQ(db.rows("select alias from cbtes_ctas_contables where id_trans = ?", gain.cbt.id_trans), (Rows{{"1201"}}));
  // What remains of the entry is one side of 50 with nothing against it, so this test opts out of
  // the audit.
  audited = false;
}

TEST_F(VoucherApplication, AModelOfNoKindIsAnError) {
  const int invoice = add_invoice({100});
  db::Transaction transaction(context().sql);
  const Cbtes model = db.sql.find<Cbtes>(invoice).value();
  try {
    // The voucher passed as the model is a real invoice; it is the type beside it, PED, that the
    // routine cannot place. The transaction is never committed.
    sales::cbte_aplicar_difcambio(context(),
                                  {.id_trans = invoice,
                                   .nro_cuota = 1,
                                   .tipo_cbte_pos = "DCP",
                                   .tipo_cbte_neg = "DCN",
                                   .fecha = today(),
                                   .amount = 10,
                                   .rate = 1},
                                  model, db.sql.find_or_blank<CbtesTipos>("PED"));
    // Reached only when nothing was thrown. It ends the test there, so the check in the handler is
    // not what reports it.
    FAIL() << "no type was refused";
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), HasSubstr("no se sabe qué tipo"));
  }
}

TEST_F(VoucherApplication, TheExportedRoutineTakesTheAppliedVoucherAsTheModelOfADifference) {
  const int invoice = add_invoice({100}, "FAA", 5, "DOL");
  const int before = last_id();
  db::Transaction transaction(context().sql);
  const suite::Procedure* procedure = catalogue.find("CBTE:APLICAR_DIFCAMBIO");
  // Stops the test here if the name is not in the catalogue, since the next line goes through the
  // pointer.
  ASSERT_NE(procedure, nullptr);
  // The arguments go by position: voucher, instalment, both types, date, number, amount and rate.
  // No model is among them, and the number 0 comes out as 1 from the counter.
  procedure->run(context(), {invoice, 1, "DCP", "DCN", today(), 0, Decimal(25), Decimal(1), 1});
  transaction.commit();
  EXPECT_EQ(written_after(before), (Rows{{"DCP", "1", "25.00", "25.00", "0.00", "2"}}));
}

}  // namespace
}  // namespace zelvor::testing
