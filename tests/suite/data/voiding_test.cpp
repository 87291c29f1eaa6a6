/*
 * Checks that voiding a voucher with anular_cbte undoes its payments, balances and cash movements,
 * or changes nothing at all. The fixture writes an invoice and the receipt that paid part of it,
 * and the tests compare the accounts, cash states and links read back from the database before and
 * after the call. In the expected rows state 1 is pending and 3 is voided for vouchers and
 * instalments.
 */
#include "suite/data/voiding.h"

#include "support/program/program_test.h"

namespace zelvor::testing {
namespace {

using namespace suite;

constexpr int invoice = 1;
constexpr int receipt = 2;

// An invoice of two instalments of 500. A receipt of 700, paid by cheque, settled the first, paid 100 of the second
// and left 100 on account.
class Voiding : public ProgramTest {
 protected:
  Voiding() {
    voucher(invoice, "FAA", Est_Cbte_Parcial, 1000, 400);
    instalment(invoice, 1, 500, 0, Est_Cbte_Cumplido);
    instalment(invoice, 2, 500, 400, Est_Cbte_Parcial);
    voucher(receipt, "REC", Est_Cbte_Parcial, 700, 100);
    instalment(receipt, 1, -500, 0, Est_Cbte_Cumplido);
    instalment(receipt, 2, -100, 0, Est_Cbte_Cumplido);
    instalment(receipt, 3, -100, -100, Est_Cbte_Pendiente);
    // A payment link runs from an invoice instalment to a receipt instalment with quantity 0.
    // Zeros in place of the invoice mark the part left on account. The amounts, 500 + 100 + 100,
    // add up to the receipt's 700.
    link(invoice, 1, receipt, 1, 0, 500);
    link(invoice, 2, receipt, 2, 0, 100);
    link(0, 0, receipt, 3, 0, 100);
    db.execute("insert into cajas_mov (id_trans, id_estado_mov_caja) values (?, 2)", receipt);
    db.execute("insert into cajas_mov_conceptos (id_trans, item) values (?, 1)", receipt);
    db.execute("insert into valores (id_valor, id_trans, id_estado_valor) values (9, ?, 3)", receipt);
    db.execute("insert into valores_mov (id_valor, renglon_nro, id_trans, id_estado_valor) values (9, 1, ?, 3)",
               receipt);
  }

  void voucher(int id, const char* type, int state, int total, int balance) {
    db.execute("insert into cbtes (id_trans, id_tipo_cbte, id_estado_cbte, imp_total, saldo) values (?, ?, ?, ?, ?)",
               id, type, state, total, balance);
  }
  void instalment(int id, int number, int amount, int balance, int state) {
    db.execute(
        "insert into clientes_ctacte (id_trans, nro_cuota, importe, saldo, id_estado_cbte) values (?, ?, ?, ?, ?)", id,
        number, amount, balance, state);
  }
  void link(int from, int from_item, int to, int to_item, int quantity, int amount) {
    db.execute(
        "insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe) "
        "values (?, ?, ?, ?, ?, ?)",
        from, from_item, to, to_item, quantity, amount);
  }

  // The header's balance and state, and then each instalment's.
  Rows account(int id) {
    // The header is given number 0 so that it sorts ahead of the instalments, which start at 1.
    return db.rows(
        "select saldo, id_estado_cbte from (select 0 n, saldo, id_estado_cbte from cbtes where id_trans = ? "
        "union all select nro_cuota, saldo, id_estado_cbte from clientes_ctacte where id_trans = ?) order by n",
        id, id);
  }
  Rows cash_states() {
    // The tables are joined without a condition, which gives a single row only while each of them
    // holds one.
    return db.rows(
        "select m.id_estado_mov_caja, c.id_estado_concepto, v.id_estado_valor, w.id_estado_valor "
        "from cajas_mov m, cajas_mov_conceptos c, valores v, valores_mov w");
  }
  Rows links() { return db.rows("select id_trans, item, id_trans_d, item_d from cbtes_aplica order by 1, 2, 3"); }
  std::vector<Rows> everything() { return {account(invoice), account(receipt), cash_states(), links()}; }
};

TEST_F(Voiding, ReceiptReopensTheInvoiceAndOnlyOnce) {
  EXPECT_TRUE(anular_cbte(context(), receipt));
  EXPECT_EQ(account(invoice), (Rows{{"1000.00", "1"}, {"500.00", "1"}, {"500.00", "1"}}));
  EXPECT_EQ(account(receipt), (Rows{{"700.00", "3"}, {"-500.00", "3"}, {"-100.00", "3"}, {"-100.00", "3"}}));
  EXPECT_EQ(cash_states(), (Rows{{"3", "3", "1", "1"}}));
  EXPECT_EQ(links(), Rows{});

  const auto voided = everything();
  EXPECT_FALSE(anular_cbte(context(), receipt));
  EXPECT_EQ(everything(), voided);
  EXPECT_THROW(anular_cbte(context(), 99), Error);
}

TEST_F(Voiding, InvoiceLeavesItsReceiptOnAccount) {
  anular_cbte(context(), invoice);
  // The 500 and 100 applied to the invoice go back to the 100 already on account, so the whole 700
  // is available again. The money was still received, so the cash rows keep their states, and only
  // the on-account link survives.
  EXPECT_EQ(account(receipt), (Rows{{"700.00", "1"}, {"-500.00", "1"}, {"-100.00", "1"}, {"-100.00", "1"}}));
  EXPECT_EQ(cash_states(), (Rows{{"2", "0", "3", "3"}}));
  EXPECT_EQ(links(), (Rows{{"0", "0", "2", "3"}}));
}

TEST_F(Voiding, LinksBetweenLinesAreNotTakenForPayments) {
  constexpr int credit_note = 3;
  voucher(credit_note, "NCA", Est_Cbte_Pendiente, 50, 50);
  for (const int item : {1, 2}) {
    instalment(credit_note, item, -25, -25, Est_Cbte_Pendiente);
    for (const int id : {invoice, credit_note}) {
      db.execute("insert into cbtes_items (id_trans, item, id_producto) values (?, ?, 'TOR-10')", id, item);
    }
  }
  // Items 1 and 2 exist both as instalments and as product lines, so the numbers alone do not tell
  // what a link joins. The second link has quantity 0, just like a payment, so the quantity does
  // not settle it either. Taken for payments, these links would add 25 to each invoice instalment
  // when the note is voided.
  link(invoice, 1, credit_note, 1, 3, 25);
  link(invoice, 2, credit_note, 2, 0, 25);
  const auto before = everything();
  anular_cbte(context(), credit_note);
  EXPECT_EQ(everything(), before);
}

TEST_F(Voiding, IsAllOrNothingEvenWhenTheCallerCommits) {
  const auto before = everything();
  int failing = 1;
  // Each pass makes a later statement fail, until one pass gets through with no failure. The
  // caller's transaction is opened before the failure is armed and committed after it is disarmed,
  // so anular_cbte has to undo its own partial work: the caller catches the error and commits
  // regardless.
  for (;; ++failing) {
    db::Transaction callers(context().sql);
    db.fail_statement(failing);
    try {
      anular_cbte(context(), receipt);
    } catch (const db::DatabaseError&) {
    }
    const bool failed = db.stop_failing();
    callers.commit();
    if (!failed) break;
    ASSERT_EQ(everything(), before) << "statement " << failing;
  }
  // Guards against a loop that ends too early: at least 15 statements must each have failed once
  // before the voiding succeeded.
  EXPECT_GT(failing, 15);
  EXPECT_EQ(account(receipt).front(), (Texts{"700.00", "3"}));
}

}  // namespace
}  // namespace zelvor::testing
