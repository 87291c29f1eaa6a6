// An audit that finds nothing proves something only if each of its rules can fail.

#include "support/audit/audit.h"

#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "suite/sales_services/receipt_form.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::testing {
namespace {

// Every test starts from the same five sound vouchers, saved through the real windows, and then
// damages them with plain SQL inside a transaction that is never committed. The voucher numbers in
// that SQL and in the expected findings rest on the order of the saves in the constructor, so a
// save added between them shifts all that follow.
class Audit : public InvoicingTest {
 protected:
  // 1 is an order, 2 its invoice, 3 a cash sale, 4 an invoice with a perception, and 5 the receipt for that one.
  Audit() {
    // Four of the ten units on the order's line are invoiced, so 10 - 4 = 6 stay open; the tests
    // on links count with these numbers.
    open_selected({chosen(order({{"TOR-10", 10, 100}}), 1, 4)});
    user.pick("FAA");
    save();

    start_voucher("FAA", "Ferretería del Sur");
    // Payment condition 1 makes this the cash sale: it must have a cash movement and leave no
    // debt, while invoice 2 must have no cash movement.
    user.type("?CBT:ID_COND_PAGO", "1");
    add_line("TOR-10", 1);
    user.press("?ACEPEFE");
    save();

    const int perceived = invoice("FAA", "Corralón Norte", "TOR-10", 10);
    start([=](suite::Context& context) { suite::recibos_ficha(context, 3, perceived); });
    user.press("?OK");
    save();
  }

  // The match covers the end of the finding, the voucher's number included, so the right rule
  // naming the wrong voucher does not pass. Other findings beside it are accepted, because one
  // damage can break several rules at once.
  void expect_finding(const std::string& damage, const std::string& finding) {
    const db::Transaction undone(db.sql);
    db.execute(damage);
    EXPECT_THAT(audit_books(db.sql), ::testing::Contains(::testing::EndsWith(finding))) << damage;
  }
};

TEST_F(Audit, FindsEachKindOfDamage) {
  // Damage to a link is reported on the source voucher. With invoice 2 in state 3 its 4 units no
  // longer count, and the 6 open on order 1 fall short of 10; with the open quantity set to 10 the
  // sum is 14, too much.
  for (const auto& [damage, finding] : std::vector<std::pair<const char*, const char*>>{
           {"update cbtes set imp_iva = 0 where id_trans = 2", "not the sum of its parts: 2"},
           {"delete from cbtes_items where id_trans = 3", "not the sum of the lines: 3"},
           {"update cbtes set imp_bonificacion = 0.01 where id_trans = 2", "less its discounts: 2"},
           {"delete from cbtes_reten", "without their rows: 4"},
           {"delete from clientes_ctacte where id_trans = 5", "credits to the account: 5"},
           {"update clientes_ctacte set importe = 1 where id_trans = 2", "do not add up to the total: 2"},
           {"update clientes_ctacte set saldo = 1 where id_trans = 4", "do not agree with the balance: 4"},
           {"delete from cajas_mov", "lacks the cash movement of its total: 3"},
           {"update cajas_mov set importe = -importe", "lacks the cash movement of its total: 3"},
           {"update cbtes set saldo = 1 where id_trans = 3", "leaves a debt: 3"},
           {"insert into clientes_ctacte (id_trans) values (3)", "leaves a debt: 3"},
           {"insert into cajas_mov (id_trans) values (2)", "has a cash movement: 2"},
           {"delete from cbtes_ctas_contables where id_trans = 2 and item = 1", "does not balance: 2"},
           {"update cbtes_items set cantidad_saldo = 10 where id_trans = 1", "its live links: 1"},
           {"update cbtes set id_estado_cbte = 3 where id_trans = 2", "its live links: 1"},
           {"delete from cbtes_aplica where id_trans = 1", "not wholly open: 1"},
           {"update cbtes_items set item = 9 where id_trans = 2", "lost one of its lines: 2"},
           {"update cbtes set comprobante_nro = 1 where id_trans = 3", "number is repeated: 3"},
           {"delete from transacciones where id_trans = 2", "has no transaction: 2"},
           {"delete from cbtes where id_trans = 2", "cbtes_aplica has no voucher in id_trans_d: 2"},
           {"delete from cbtes where id_trans = 4", "clientes_ctacte has no voucher in id_trans_o: 4"}}) {
    expect_finding(damage, finding);
  }
  // No voucher 99 exists, so the inserted row is an orphan. A table added to voucher_tables is
  // tested here without another line.
  for (const char* table : voucher_tables) {
    expect_finding(concat("insert into ", table, " (id_trans) values (99)"),
                   concat(table, " has no voucher in id_trans: 99"));
  }
}

// The invoice took all ten of the order's line; a voucher of any kind that links, saved after it, took three more:
// what it took was taken meanwhile.
TEST_F(Audit, FindsASourceLineTakenBeyondItsQuantityByAnyKindOfVoucherThatLinks) {
  for (const char* type : {"FAA", "REM", "PED", "OFA", "PRE"}) {
    SCOPED_TRACE(type);
    // It stands inside the loop so that voucher 90 is gone before the next type inserts it again.
    const db::Transaction undone(db.sql);
    // The link grows from 4 to 10 and the open quantity drops to 0, which agree with each other.
    // The 3 that voucher 90 then takes make 13 out of a line of 10.
    db.execute("update cbtes_aplica set cantidad = 10 where id_trans = 1");
    db.execute("update cbtes_items set cantidad_saldo = 0 where id_trans = 1");
    db.execute("insert into transacciones (id_trans) values (90)");
    db.execute("insert into cbtes (id_trans, id_tipo_cbte, id_estado_cbte) values (90, ?, 1)", type);
    db.execute("insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad) values (1, 1, 90, 1, 3)");
    EXPECT_THAT(audit_books(db.sql), ::testing::Contains(::testing::EndsWith("beyond its quantity: 1")));
  }
}

// The notes of a plan wait to be invoiced under its contract.
TEST_F(Audit, FindsTheNotesOfAPlanWithoutTheirContract) {
  const db::Transaction undone(db.sql);
  // Order 1 is turned into a delivery note of batch P1, so the test needs no plan made through a
  // window.
  db.execute("update cbtes set id_tipo_cbte = 'REM', lote = 'P1' where id_trans = 1");
  db.execute(
      "insert into cbtes_lotes (lote, descripcion, fecha_desde, flag_enproceso)"
      " values ('P1', 'PLANIF.REMITOS: P1 Ferretería del Sur', '2025-01-15', 0)");
  const auto finding = ::testing::Contains(::testing::EndsWith("a contract plan's notes have no contract: 1"));
  EXPECT_THAT(audit_books(db.sql), finding);
  // Only the contract is added between the two audits, so it alone clears the finding. It takes
  // its customer from the note and bears the date of the batch.
  db.execute(
      "insert into contratos (id_contrato, id_cliente, fecha_alta, activo)"
      " select 1, id_cliente, '2025-01-15', 1 from cbtes where id_trans = 1");
  EXPECT_THAT(audit_books(db.sql), ::testing::Not(finding));
}

// A note's line may be completed by hand below what its links leave open, never above it nor below nothing.
TEST_F(Audit, TakesADeliveryNoteLineCompletedByHand) {
  const db::Transaction undone(db.sql);
  db.execute("update cbtes set id_tipo_cbte = 'REM' where id_trans = 1");
  const auto finding = ::testing::Contains(::testing::HasSubstr("delivery note's line"));
  // Invoice 2 took 4 of the 10, so at most 6 may be open: 6, 2 and 0 pass, 7 and -1 do not. Each
  // value overwrites the one before, so a single transaction serves them all.
  for (const auto& [open, wrong] :
       std::vector<std::pair<const char*, bool>>{{"6", false}, {"2", false}, {"0", false}, {"7", true}, {"-1", true}}) {
    db.execute(concat("update cbtes_items set cantidad_saldo = ", open, " where id_trans = 1"));
    if (wrong) {
      EXPECT_THAT(audit_books(db.sql), finding) << open;
    } else {
      EXPECT_THAT(audit_books(db.sql), ::testing::Not(finding)) << open;
    }
  }
}

}  // namespace
}  // namespace zelvor::testing
