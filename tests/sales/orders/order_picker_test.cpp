/*
 * Drives the order picker through its window, over vouchers stored in the test database. The
 * fixture stores four of them, then a test opens the picker with pick_for, works its controls
 * through user and checks what they show. The result lands in picked only when the picker returns,
 * so it is read after ?SELECT or ?CLOSE.
 */
#include "sales/orders/order_picker.h"

#include <gmock/gmock.h>

#include "support/program/program_test.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

using ::testing::ElementsAre;

class OrderPicker : public testing::ProgramTest {
 protected:
  OrderPicker() {
    add_voucher(1, "PED", 2, 3, "TOR-10");
    add_voucher(2, "FAA", 2, 2, "MOT-05");
    add_voucher(3, "PED", 2, 1, "MAN-01");
    add_voucher(4, "PED", 3, 1, "ADH-25");
    // Voids voucher 3, which the picker must still list.
    db.execute("update cbtes set id_estado_cbte = 3 where id_trans = 3");
  }

  void add_voucher(int id_trans, std::string_view type, int id_cliente, int days_ago, std::string_view product) {
    db.execute("insert into transacciones (id_trans) values (?)", id_trans);
    db.execute("insert into cbtes (id_trans, id_tipo_cbte, id_cliente, fecha) values (?, ?, ?, ?)", id_trans, type,
               id_cliente, today() - days_ago);
    db.sql.insert(CbtesItems{.id_trans = id_trans, .item = 1, .id_producto = product});
  }

  void pick_for(int id_cliente) {
    // id_cliente is captured by copy because the picker is still open after pick_for has returned.
    start([=, this](suite::Context& context) { picked = pick_customer_order(context, id_cliente); });
  }

  std::optional<Cbtes> picked;
};

TEST_F(OrderPicker, ListsTheCustomersOrdersVoidedTooWithTheLinesOfTheSelectedOne) {
  pick_for(2);
  EXPECT_EQ(user.shown("?CLI2:RAZON_SOCIAL"), "Ferretería del Sur");
  // Of customer 2's vouchers 1, 2 and 3, the second is an FAA and drops out; 4 is customer 3's.
  EXPECT_THAT(user.column("?BROWSE:1", "Id Trans"), ElementsAre("1", "3"));
  EXPECT_THAT(user.column("?LIST", "Producto"), ElementsAre("TOR-10"));
  user.key(ui::keys::down);
  EXPECT_THAT(user.column("?LIST", "Producto"), ElementsAre("MAN-01"));
  user.press("?SELECT");
  EXPECT_EQ(picked.value().id_trans, 3);
}

TEST_F(OrderPicker, CancelledItPicksNothingAndAnUnknownCustomerListsNothing) {
  pick_for(99);
  EXPECT_EQ(user.shown("?CLI2:RAZON_SOCIAL"), "");
  EXPECT_TRUE(user.column("?BROWSE:1", "Id Trans").empty());
  user.press("?CLOSE");
  EXPECT_FALSE(picked);
  EXPECT_EQ(response(), suite::RequestCancelled);
}

TEST_F(OrderPicker, OrdersOfAnotherBusinessUnitAreLeftOut) {
  // The business unit belongs to the voucher type, so this one update moves all PED vouchers to B.
  db.execute("update cbtes_tipos set id_unid_negocio = 'B' where id_tipo_cbte = 'PED'");
  application().glo.id_unid_negocio.set("A");
  pick_for(2);
  EXPECT_TRUE(user.column("?BROWSE:1", "Id Trans").empty());
}

}  // namespace
}  // namespace zelvor::sales
