#include <gmock/gmock.h>

#include "support/invoicing/invoicing_test.h"

namespace zelvor::sales {
namespace {

using testing::Texts;

using ClerksDay = testing::InvoicingTest;

TEST_F(ClerksDay, CreditNoteLowersTheAccount) {
  start_voucher("NCA", "Ferretería del Sur");
  add_line("TOR-10", 2, "50.00");
  save();
  EXPECT_EQ(db.rows("select importe, saldo from clientes_ctacte"), (testing::Rows{{"-121.00", "-121.00"}}));
}

}  // namespace
}  // namespace zelvor::sales
