/*
 * Saves the invoices of a ready-made company again and demands that its books stay as they were.
 * Balances, states and instalments are read before and after, with an audit at both ends.
 */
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
    // The left join keeps vouchers that have no instalments, and the ordering makes both readings
    // comparable row by row.
    return db.rows(
        "select c.id_trans, c.comprobante_nro, c.id_estado_cbte, c.imp_percep, c.imp_total, c.saldo, i.saldo,"
        " i.id_estado_cbte from cbtes c left join clientes_ctacte i on i.id_trans = c.id_trans"
        " order by 1, i.nro_cuota");
  };
  const Rows before = amounts();

  for (const db::Row& invoice : db.sql.rows("select c.id_trans from cbtes c join cbtes_tipos t"
                                            " on t.id_tipo_cbte = c.id_tipo_cbte where t.compromete_factura <> 0")) {
    Voucher voucher = sales::load_voucher(db.sql, invoice[0].integer()).value();
    // Perceptions are recalculated before saving, as they feed the total; a rule that differed
    // from the stored figures would show up in the comparison below.
    EXPECT_THAT(sales::calcular_percepciones(context(), voucher), IsEmpty());
    sales::save_invoice(context(), voucher);
  }
  EXPECT_EQ(amounts(), before);
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
}

}  // namespace
}  // namespace zelvor::testing
