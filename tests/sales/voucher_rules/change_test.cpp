/*
 * Covers what happens to a stored invoice when it is changed and saved again. Each test stores a
 * voucher, lets something happen to it, such as a collection, an approval or a credit note, and
 * then saves an altered copy through save_invoice. The result is read back from the tables, since
 * the copy in memory may be older than they are. What others have built on the invoice must either
 * survive the change or make the save fail.
 */
#include "sales/voucher_rules/save_invoice.h"
#include "sales/voucher_rules/voucher_state.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

class ChangedInvoice : public VoucherTest {
 protected:
  // 1,210 in two instalments.
  int invoice_on_account() {
    Voucher voucher = draft("FAA", {{"TOR-10", 10}});
    split_in_instalments(voucher, 2);
    return saved(voucher).cbt.id_trans;
  }

  // Balance and state of the voucher, and then of each instalment.
  Rows balances(int id_trans) {
    // The halves are joined with union all because two instalments often have the same balance and
    // state, and a plain union would merge them into one row.
    return db.rows(
        "select saldo, id_estado_cbte from cbtes where id_trans = ?"
        " union all select saldo, id_estado_cbte from clientes_ctacte where id_trans = ?",
        id_trans, id_trans);
  }
};

TEST_F(ChangedInvoice, KeepsWhatWasCollectedEvenWhileItsFormWasOpen) {
  const int id = invoice_on_account();
  collect(id, 1, 605);
  // The copy is loaded between the two collections, so it still believes that the second 605 is
  // owed. Saving it must not bring that debt back.
  Voucher voucher = loaded(id);
  collect(id, 2, 605);
  voucher.cbt.observacion = "Corregida";
  save_invoice(context(), voucher);
  EXPECT_EQ(balances(id), (Rows{{"0.00", "2"}, {"0.00", "2"}, {"0.00", "2"}}));

  // Twelve units come to 1452, or 726 per instalment. With 605 collected on each, 121 stays open
  // twice, 242 in all, and the state goes from 2 to 4.
  set_quantity(voucher, 0, 12);
  save_invoice(context(), voucher);
  EXPECT_EQ(balances(id), (Rows{{"242.00", "4"}, {"121.00", "4"}, {"121.00", "4"}}));
  // The invoice used number 1, and the later saves took no further number.
  EXPECT_EQ(counter_of("FAA"), 2);
}

TEST_F(ChangedInvoice, IsRefusedWhenAPaymentWouldHaveNothingToBelongTo) {
  const int id = invoice_on_account();
  collect(id, 2, 600);
  // Each change takes away the ground of the 600 collected on instalment 2: nine units leave it at
  // 544.50, a single instalment or cash removes it, and another customer or a credit note makes it
  // a different debt.
  for (const auto& change : std::vector<std::function<void(Voucher&)>>{
           [&](Voucher& voucher) { set_quantity(voucher, 0, 9); },
           [&](Voucher& voucher) { split_in_instalments(voucher, 1); }, [&](Voucher& voucher) { pay_cash(voucher); },
           [&](Voucher& voucher) { voucher.cbt.id_cliente = corralon_with_iibb; },
           [&](Voucher& voucher) { set_voucher_type(db.sql, voucher, "NCA"); }}) {
    // Loaded afresh each time, so that a refused change does not carry over into the next case.
    Voucher voucher = loaded(id);
    change(voucher);
    EXPECT_THAT([&] { saved(voucher); }, fails_with("La cuota 2 tiene cobros o aplicaciones"));
  }
}

TEST_F(ChangedInvoice, WaitsForApprovalAgainUntilItIsCollected) {
  const int id = saved(draft("FPA")).cbt.id_trans;
  approve_invoice(context(), id);
  EXPECT_EQ(saved(loaded(id)).cbt.id_estado_cbte, suite::Est_Cbte_Pend_Aprob);
  approve_invoice(context(), id);
  // Once 21 has been collected, saving keeps the partial state and no longer sends the invoice
  // back for approval.
  collect(id, 1, 21);
  EXPECT_EQ(saved(loaded(id)).cbt.id_estado_cbte, suite::Est_Cbte_Parcial);
}

TEST_F(ChangedInvoice, KeepsAnAuthorisation) {
  Voucher voucher = saved(draft("FPA"));
  // Written straight to the table after the voucher was loaded, so the copy saved next knows
  // nothing of the authorisation and must not erase it.
  db.execute("update cbtes set id_estado_cbte = 1, nro_auto_trib = '76000000000001'");
  saved(voucher);
  EXPECT_EQ(db.rows("select id_estado_cbte, nro_auto_trib from cbtes"), (Rows{{"1", "76000000000001"}}));
}

TEST_F(ChangedInvoice, MovesBetweenAccountAndCashWithOneMovementAndItsValuesOnce) {
  Voucher voucher = loaded(invoice_on_account());
  pay_cash(voucher, "CH3");
  save_invoice(context(), voucher);
  // The cheque is deposited.
  db.execute("update valores set id_estado_valor = 9");
  // A second movement shows that the cheque has moved on since the sale. Saving again must leave
  // the same value in state 9, and still a single cash movement of 1210.
  db.execute("insert into valores_mov (id_valor, renglon_nro, id_trans) values (1, 2, 0)");
  save_invoice(context(), voucher);
  EXPECT_EQ(balances(1), (Rows{{"0.00", "2"}}));
  EXPECT_EQ(db.rows("select id_valor, id_estado_valor from valores"), (Rows{{"1", "9"}}));
  EXPECT_EQ(db.rows("select importe, id_concepto, id_periodo_caja from cajas_mov_conceptos"),
            (Rows{{"1210.00", "1", "1"}}));

  // Going back to the account would delete the cheque, which is refused while it has a later
  // movement. Once that row is gone the save succeeds, and the 1210 is owed again in one
  // instalment.
  voucher.cbt.id_cond_pago = 2;
  voucher.values.clear();
  EXPECT_THAT([&] { saved(voucher); }, fails_with("ya tiene movimientos"));
  db.execute("delete from valores_mov where renglon_nro = 2");
  save_invoice(context(), voucher);
  EXPECT_EQ(balances(1), (Rows{{"1210.00", "1"}, {"1210.00", "1"}}));
  EXPECT_THAT(db.rows("select * from valores"), IsEmpty());
}

TEST_F(ChangedInvoice, LinksAndConsumedQuantitiesFollowTheirLines) {
  const int order = order_of({{"TOR-10", 10}, {"MOT-05", 10}, {"MAN-01", 10}});
  const int id =
      saved(draft("FAA", {{"TOR-10", 4, order, 1}, {"MOT-05", 5, order, 2}, {"MAN-01", 6, order, 3}})).cbt.id_trans;
  // The credit note takes back 3 of the 4 TOR-10 and all 5 MOT-05, which ties it to items 1 and 2
  // of the invoice.
  saved(draft("NCA", {{"TOR-10", 3, id, 1}, {"MOT-05", 5, id, 2}}));

  Voucher voucher = loaded(id);
  // Dropping MAN-01 must free its 6 units on the order, and swapping the other two changes their
  // item numbers, so the links in both directions have to follow the goods and not the position.
  voucher.lines.pop_back();
  std::swap(voucher.lines[0], voucher.lines[1]);
  split_in_instalments(voucher, 1);
  fail_each_statement([&] { save_invoice(context(), voucher); });
  // MOT-05 now comes first with 5 - 5 = 0 open, then TOR-10 with 4 - 3 = 1. The order is left with
  // 6, 5 and the full 10.
  EXPECT_EQ(open_quantities(id), (Rows{{"0", "2"}, {"1", "1"}}));
  EXPECT_EQ(open_quantities(order), (Rows{{"6", "1"}, {"5", "1"}, {"10", "1"}}));
  EXPECT_EQ(loaded(id).lines.at(0).origin.item(), 2);

  // The last line is now TOR-10, stored as item 2 after the swap, and the credit note still refers
  // to it.
  voucher.lines.pop_back();
  split_in_instalments(voucher, 1);
  EXPECT_THAT([&] { saved(voucher); }, fails_with("No se puede quitar el item 2"));
}

TEST_F(ChangedInvoice, MovesOnFromANumberThatIsTaken) {
  saved(draft("NDA"));
  Voucher voucher = saved(draft("FAA"));
  // Both vouchers hold number 1 of their own type. Under NDA that number is taken, so the invoice
  // gets 2 and the counter moves to 3.
  set_voucher_type(db.sql, voucher, "NDA");
  EXPECT_EQ(saved(voucher).cbt.comprobante_nro, 2);
  EXPECT_EQ(counter_of("NDA"), 3);
}

}  // namespace
}  // namespace zelvor::testing
