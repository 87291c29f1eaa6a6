// The cashier's day: one sale after another, by barcode and button, in cash, by card and on account.

#include <gmock/gmock.h>

#include "counter_test.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Rows;

class SaleLoop : public testing::CounterTest {};

TEST_F(SaleLoop, OpensOnTheDefaultCustomerTypeAndRegister) {
  open_loop();
  EXPECT_EQ(user.focused(), "?LOC:CODIGOBARRA");
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "1");
  EXPECT_EQ(user.shown("?CBT:ID_TIPO_CBTE"), "FAB");
  EXPECT_EQ(user.shown("?LOC:ID_PERIODO_CAJA"), "1");
  EXPECT_FALSE(user.is_enabled("?CBT:ID_CLIENTE"));
  EXPECT_TRUE(user.is_visible("?BPOS:1"));
  EXPECT_FALSE(user.is_visible("?BPOS:3"));
  user.press("?CANCEL");
  EXPECT_FALSE(user.has_window());
}

TEST_F(SaleLoop, CashSaleByBarcodeAndButtonIsSavedAndTheNextOpensAtOnce) {
  open_loop();
  user.scan("2000000000015");
  user.scan("TOR-10");
  user.press("?BPOS:2");
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto", "Cantidad"}),
            (Rows{{"TOR-10", "1,00"}, {"TOR-10", "1,00"}, {"MOT-05", "1,00"}}));
  EXPECT_EQ(total(), "1.347,00");
  pay_in_cash();

  ASSERT_TRUE(user.has_window());
  EXPECT_THAT(user.rows("?ITEMSPOS"), IsEmpty());
  EXPECT_EQ(user.focused(), "?LOC:CODIGOBARRA");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "id_tipo_cbte, comprobante_nro, id_estado_cbte, imp_total, saldo"),
              ElementsAre("FAB", "1", "2", "1347.00", "0.00"));
  EXPECT_EQ(db.rows("select importe, id_periodo_caja from cajas_mov where id_trans = ?", id), (Rows{{"1347.00", "1"}}));
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores where id_trans = ?", id), (Rows{{"EFE", "1347.00"}}));
  user.press("?CANCEL");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), RequestCancelled);
}

}  // namespace
}  // namespace zelvor::sales
