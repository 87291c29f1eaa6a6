/*
 * Drives the window that picks one of a customer's vouchers, and checks its lists, its filters and
 * the voucher it returns. The constructor stores three vouchers of customer 2 and one of customer
 * 3, each with a single line that identifies it. pick_for() opens the window, and picked is set
 * when it closes.
 */
#include "sales/voucher_dialogs/voucher_picker.h"

#include <gmock/gmock.h>

#include "support/program/program_test.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

using ::testing::ElementsAre;

class VoucherPicker : public testing::ProgramTest {
 protected:
  VoucherPicker() {
    add_voucher(1, "FAA", 2, 30, "TOR-10");
    add_voucher(2, "NCA", 2, 29, "MOT-05");
    add_voucher(3, "REM", 2, 1, "MAN-01");
    add_voucher(4, "FAA", 3, 1, "TOR-10");
  }

  void add_voucher(int id_trans, std::string_view type, int id_cliente, int days_ago, std::string_view product) {
    db.execute("insert into transacciones (id_trans) values (?)", id_trans);
    db.execute("insert into cbtes (id_trans, id_tipo_cbte, id_cliente, fecha) values (?, ?, ?, ?)", id_trans, type,
               id_cliente, today() - days_ago);
    db.sql.insert(CbtesItems{.id_trans = id_trans, .item = 1, .id_producto = product});
  }

  void pick_for(int id_cliente) {
    start([=, this](suite::Context& context) { picked = pick_customer_voucher(context, id_cliente); });
  }

  // Stays empty when the window is closed without a choice.
  std::optional<Cbtes> picked;
};

TEST_F(VoucherPicker, ListsTheCustomersVouchersByClassWithTheLinesOfTheSelectedOne) {
  pick_for(2);
  EXPECT_THAT(user.column("?BROWSE:1", "Tipo"), ElementsAre("FAA", "NCA"));
  user.key(ui::keys::down);
  EXPECT_THAT(user.column("?LIST", "Producto"), ElementsAre("MOT-05"));

  // The note has a tab of its own, and changing tabs must also refresh the lines below.
  user.tab("Remitos por Nro.");
  EXPECT_THAT(user.column("?LIST", "Producto"), ElementsAre("MAN-01"));
  user.double_click("?BROWSE:1", 0);
  EXPECT_EQ(picked.value().id_trans, 3);
}

TEST_F(VoucherPicker, FollowsTheCustomerAndLeavesOutOldVouchers) {
  // The limit is strict: voucher 1, exactly 30 days old, drops out, while voucher 2, at 29, stays.
  db.set_parameter("Filtrar_Cbtes_Ant", 30);
  pick_for(0);
  // Customer 0 lists nothing, so there is nothing to select until a code is typed.
  EXPECT_FALSE(user.is_enabled("?SELECT"));
  user.type("?LOC:ID", "2");
  EXPECT_THAT(user.column("?BROWSE:1", "Id Trans"), ElementsAre("2"));
  user.close();
  EXPECT_FALSE(picked);
}

TEST_F(VoucherPicker, EnterAfterAnotherCustomersCodeListsTheirVouchersAndPicksNone) {
  pick_for(2);
  user.fill("?LOC:ID", "3");
  // The first Enter only takes in the new code. Were it to pick as well, it could return a voucher
  // of the customer listed before; the second one picks voucher 4.
  user.key(ui::keys::enter);
  ASSERT_FALSE(picked);
  user.key(ui::keys::enter);
  EXPECT_EQ(picked.value().id_trans, 4);
}

TEST_F(VoucherPicker, AMissingParameterIsReportedOnce) {
  db.execute("delete from xparametros where upper(idparametro) = 'FILTRAR_CBTES_ANT'");
  pick_for(2);
  user.answer();
  // Moving through the list must not raise again the message just answered.
  user.key(ui::keys::down);
  EXPECT_FALSE(user.has_message());
}

}  // namespace
}  // namespace zelvor::sales
