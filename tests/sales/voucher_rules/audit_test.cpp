#include "support/audit/audit.h"

#include "sales/voucher_rules/perceptions.h"
#include "sales/voucher_rules/save_invoice.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

class DemonstrationCompany : public ProgramTest {
 protected:
  DemonstrationCompany() : ProgramTest(Contents::demonstration) {}
};

// Its vouchers were worked out in SQL, so they are a second opinion on the rules.
TEST_F(DemonstrationCompany, PassesTheAuditAndSavingItsInvoicesAgainChangesNoAmount) {
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
  const auto amounts = [&] {
    return db.rows(
        "select c.id_trans, c.comprobante_nro, c.id_estado_cbte, c.imp_percep, c.imp_total, c.saldo, i.saldo,"
        " i.id_estado_cbte from cbtes c left join clientes_ctacte i on i.id_trans = c.id_trans"
        " order by 1, i.nro_cuota");
  };
  const Rows before = amounts();

  for (const db::Row& invoice : db.sql.rows("select c.id_trans from cbtes c join cbtes_tipos t"
                                            " on t.id_tipo_cbte = c.id_tipo_cbte where t.compromete_factura <> 0")) {
    Voucher voucher = sales::load_voucher(db.sql, invoice[0].integer()).value();
    EXPECT_THAT(sales::calcular_percepciones(context(), voucher), IsEmpty());
    sales::save_invoice(context(), voucher);
  }
  EXPECT_EQ(amounts(), before);
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
}

using Audit = VoucherTest;

TEST_F(Audit, FindsEachKindOfDamage) {
  const int order = order_of({{"TOR-10", 10}});
  saved(draft("FAA", {{"TOR-10", 4, order, 1}}));
  Voucher cash = draft("FAA");
  pay_cash(cash);
  saved(cash);

  for (const auto& [damage, finding] : std::vector<std::pair<const char*, const char*>>{
           {"update cbtes set imp_iva = 0 where id_trans = 2", "not the sum of its parts: 2"},
           {"update clientes_ctacte set importe = 1", "do not add up to the total: 2"},
           {"update clientes_ctacte set saldo = 1", "do not agree with the balance: 2"},
           {"delete from cajas_mov", "lacks the cash movement of its total: 3"},
           {"update cbtes set saldo = 1 where id_trans = 3", "leaves a debt: 3"},
           {"update cbtes set id_estado_cbte = 3 where id_trans = 2", "its live links: 1"},
           {"update cbtes_items set item = 9 where id_trans = 2", "lost one of its lines: 2"},
           {"update cbtes set comprobante_nro = 1", "number is repeated: 3"},
           {"delete from cbtes where id_trans = 3", "valores has no voucher"}}) {
    const db::Transaction undone(db.sql);
    db.execute(damage);
    EXPECT_THAT(audit_books(db.sql), ::testing::Contains(HasSubstr(finding)));
  }
}

}  // namespace
}  // namespace zelvor::testing
