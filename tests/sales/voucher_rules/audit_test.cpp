#include "support/audit/audit.h"

#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

TEST(DemonstrationCompany, PassesTheAudit) {
  TestDatabase db(Contents::demonstration);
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
