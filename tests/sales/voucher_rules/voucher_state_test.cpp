/*
 * Runs voiding, unvoiding and the state check on stored vouchers, then reads the tables back to
 * see that voucher, order, account rows and cash movements agree. Quantities pass from an order to
 * the invoices that name it as origin, so the open quantities show whether a void gave back, or an
 * unvoid took again, the right amount. void_voucher works from an id, while unvoid_voucher and
 * check_voucher_state work on a Voucher held in memory, which has to be loaded again once a void
 * has changed its row.
 */
#include "sales/voucher_rules/voucher_state.h"

#include "suite/sales_reports/invoice_prints.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

class VoucherState : public VoucherTest {
 protected:
  // The row must exist, as the result of the find is dereferenced unchecked.
  int state_of(int id_trans) { return db.sql.find<Cbtes>(id_trans)->id_estado_cbte; }
};

// The first invoice takes 4 of the 10, so 6 are open when the second asks for 12. Voiding the
// second must bring TOR-10 back to 6, what was open before it, and not to the 12 of its line.
TEST_F(VoucherState, AVoidGivesTheOriginsBackOnceAndAllOrNothing) {
  const int order = order_of({{"TOR-10", 10}, {"MOT-05", 2}});
  saved(draft("FAA", {{"TOR-10", 4, order, 1}}));
  // More than was open.
  const int id = saved(draft("FAA", {{"TOR-10", 12, order, 1}, {"MOT-05", 2, order, 2}})).cbt.id_trans;
  // Puts the order in another state by hand, so that the 1 expected below can only come from the
  // void.
  db.execute("update cbtes set id_estado_cbte = 2 where id_trans = ?", order);

  // The helper ends with a run in which no statement fails, so the voucher is voided from here on
  // and the next void is refused.
  EXPECT_THAT(fail_each_statement([&] { void_voucher(context(), id); }),
              ::testing::ElementsAre("Ocurrió un error al Anular el Comprobante."));
  EXPECT_EQ(std::pair(state_of(id), state_of(order)), std::pair(3, 1));
  EXPECT_THAT([&] { void_voucher(context(), id); }, fails_with("ya está anulado"));
  EXPECT_EQ(open_quantities(order), (Rows{{"6", "1"}, {"2", "1"}}));
}

TEST_F(VoucherState, AnUnvoidIsStoredAtOnceAndTakesTheOriginsAgain) {
  const int order = order_of({{"TOR-10", 10}});
  Voucher voucher = saved(draft("FAA", {{"TOR-10", 4, order, 1}}));
  // A voucher that is not voided has nothing to restore, hence false.
  EXPECT_FALSE(unvoid_voucher(context(), voucher));
  void_voucher(context(), voucher.cbt.id_trans);
  voucher = loaded(voucher.cbt.id_trans);
  // Changed only in memory. The 21 expected at the end shows that an unvoid leaves the stored
  // values in the caller's voucher, not this one.
  voucher.cbt.porc_iva = 0;
  // The check alone does not bring a voided voucher back.
  EXPECT_FALSE(check_voucher_state(context(), voucher));

  // The action runs again after each forced failure, so its first line also demands that a failed
  // attempt leaves the voucher in memory at state 3.
  fail_each_statement([&] {
    EXPECT_EQ(voucher.cbt.id_estado_cbte, 3);
    EXPECT_TRUE(unvoid_voucher(context(), voucher));
  });
  // With 4 of its 10 units taken again the order goes to 4, and 6 stay open.
  EXPECT_EQ(std::pair(state_of(voucher.cbt.id_trans), state_of(order)), std::pair(1, 4));
  EXPECT_EQ(db.rows("select id_estado_cbte from clientes_ctacte"), (Rows{{"1"}}));
  EXPECT_EQ(open_quantities(order), (Rows{{"6", "1"}}));
  EXPECT_EQ(voucher.cbt.porc_iva, 21);
}

// Saving this invoice already took its 4 units. The unvoid must change the state to 2, for the
// voucher and its cash movement, without taking them a second time, which would leave 2 open
// instead of 6.
TEST_F(VoucherState, AnUnprintedSaleHoldsItsOriginsAlready) {
  const int order = order_of({{"TOR-10", 10}});
  Voucher voucher = draft("FIA", {{"TOR-10", 4, order, 1}});
  pay_cash(voucher);
  voucher = saved(voucher);
  EXPECT_TRUE(unvoid_voucher(context(), voucher));
  EXPECT_EQ(state_of(voucher.cbt.id_trans), 2);
  EXPECT_EQ(db.rows("select id_estado_mov_caja from cajas_mov"), (Rows{{"2"}}));
  EXPECT_EQ(open_quantities(order), (Rows{{"6", "1"}}));
}

// Three invoices take 1, 2 and 4 units of the same 10. Two are voided while their number is still
// 0, and neither a late save nor a print may number them or take their units again.
TEST_F(VoucherState, AnInvoiceVoidedBeforeItWasNumberedIsNotRevivedByAPrint) {
  const int order = order_of({{"TOR-10", 10}});
  const int unprinted = saved(draft("FIA", {{"TOR-10", 1, order, 1}})).cbt.id_trans;
  const int abandoned = saved(draft("FIA", {{"TOR-10", 2, order, 1}})).cbt.id_trans;
  // Set after the first two saves, so only the third invoice is stored under a type that asks for
  // approval.
  db.execute("update cbtes_tipos set flag_aprobacion = 1 where id_tipo_cbte = 'FIA'");
  const Voucher unapproved = saved(draft("FIA", {{"TOR-10", 4, order, 1}}));

  for (const int id : {abandoned, unapproved.cbt.id_trans}) {
    void_voucher(context(), id);
    EXPECT_THAT([&] { void_voucher(context(), id); }, fails_with("ya está anulado"));
  }
  // From a form that was open meanwhile.
  saved(unapproved);
  for (const int id : {abandoned, unapproved.cbt.id_trans, unprinted}) {
    suite::facturas_imprimir(context(), id, suite::Printing::reprint);
  }
  // Only the invoice that was not voided gets number 1 and state 1. The other two keep number 0
  // and state 3, in the voucher and in its account row.
  EXPECT_EQ(db.rows("select c.comprobante_nro, c.id_estado_cbte, i.id_estado_cbte from cbtes c"
                    " join clientes_ctacte i on i.id_trans = c.id_trans order by c.id_trans"),
            (Rows{{"1", "1", "1"}, {"0", "3", "3"}, {"0", "3", "3"}}));
  // 10 less the 1 of the printed invoice. Restoring the abandoned one below takes its 2 and leaves
  // 7.
  EXPECT_EQ(open_quantities(order), (Rows{{"9", "1"}}));

  Voucher restored = loaded(abandoned);
  EXPECT_TRUE(unvoid_voucher(context(), restored));
  EXPECT_EQ(open_quantities(order), (Rows{{"7", "1"}}));
}

// An unvoided electronic invoice goes back to waiting in state 16, and the check leaves it there
// until an authorization number is stored. Its account row stands at 1 meanwhile.
TEST_F(VoucherState, OnlyTheTaxAgencyOrTheApprovalEndsAWait) {
  Voucher electronic = saved(draft("FEA"));
  const int id = electronic.cbt.id_trans;
  void_voucher(context(), id);
  electronic = loaded(id);
  EXPECT_TRUE(unvoid_voucher(context(), electronic));
  EXPECT_FALSE(check_voucher_state(context(), electronic));
  EXPECT_EQ(db.rows("select c.id_estado_cbte, i.id_estado_cbte from cbtes c join clientes_ctacte i on i.id_trans ="
                    " c.id_trans"),
            (Rows{{"16", "1"}}));

  db.execute("update cbtes set nro_auto_trib = '70000000000001'");
  electronic = loaded(id);
  EXPECT_TRUE(check_voucher_state(context(), electronic));
  EXPECT_EQ(state_of(id), 1);

  Voucher unapproved = saved(draft("FPA"));
  EXPECT_FALSE(check_voucher_state(context(), unapproved));
  EXPECT_EQ(state_of(unapproved.cbt.id_trans), suite::invoice_approval_state(context()));
}

// The state normally follows the balance: with nothing collected a stored 4 becomes 1, and with
// 60.50 of 121.00 collected a stored 1 becomes 4. A stored 2 works the other way round: the
// balance goes to 0.00 and both instalments to 2, although only 10 was collected.
TEST_F(VoucherState, TheCheckMakesStateAndBalanceAgree) {
  struct Case {
    Decimal collected;
    int stored_state;
    // The voucher's state and balance, and its two instalments' states.
    Rows::value_type expected;
  };
  for (const Case& c : std::vector<Case>{{0, 4, {"1", "121.00", "1", "1"}},
                                         {60.5_d, 1, {"4", "60.50", "2", "4"}},
                                         {10, 2, {"2", "0.00", "2", "2"}}}) {
    Voucher voucher = draft("FAA");
    split_in_instalments(voucher, 2);
    voucher = saved(voucher);
    const int id = voucher.cbt.id_trans;
    collect(id, 1, c.collected);
    db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", c.stored_state, id);

    EXPECT_TRUE(check_voucher_state(context(), voucher));
    // The lowest and highest state stand for the two instalments, so one row per case is enough to
    // compare.
    EXPECT_EQ(db.rows("select c.id_estado_cbte, c.saldo, min(i.id_estado_cbte), max(i.id_estado_cbte) from cbtes c"
                      " join clientes_ctacte i on i.id_trans = c.id_trans where c.id_trans = ? group by 1, 2",
                      id),
              Rows{c.expected});
  }
}

// The voucher in memory dates from before the rejection, so saving it again would overwrite the R
// if the save wrote its own flag.
TEST_F(VoucherState, ARejectionByTheLaboratoryOutlivesALaterSave) {
  const Voucher voucher = saved(draft("FAA"));
  EXPECT_FALSE(set_quality_state(db.sql, voucher.cbt.id_trans, "P"));
  EXPECT_TRUE(set_quality_state(db.sql, voucher.cbt.id_trans, "R"));
  saved(voucher);
  EXPECT_EQ(db.rows("select flag_qa from cbtes_items"), (Rows{{"R"}}));
}

}  // namespace
}  // namespace zelvor::testing
