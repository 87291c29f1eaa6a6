/*
 * Checks the window that lists vouchers pending approval and lets the user approve or void them.
 * Some tests change the voucher's state by SQL while the confirmation is on screen, to show that
 * the answer acts on the state stored at that moment and not on the row listed.
 */
#include "admin_test.h"

namespace zelvor::testing {
namespace {

using Approval = AdminTest;

TEST_F(Approval, ListsWhatTheSaveLeftPendingAndOpensTheApprovedVoucher) {
  db.set_parameter("Est_Pend_Aprob_Fac", 0);
  const int pending = invoice("FPA", "Ferretería del Sur", "TOR-10", 1);
  const int electronic = add("FEA", {.id_estado_cbte = 5});
  // Neither of these two is listed: the order because of its type, although it is in state 5, and
  // the FAA because add() leaves it in Est_Cbte_Pendiente.
  add("PED", {.id_estado_cbte = 5});
  add("FAA");
  open("FACTURAS:CONFIRMAR");
  EXPECT_THAT(user.column("?LIST", "Transacción"), ElementsAre("1", "2"));

  user.key(ui::keys::f(10));
  user.answer("Si");
  save();
  // The first voucher has left the list, so the key now acts on the second.
  user.key(ui::keys::f(10));
  user.answer("Si");
  // Approval does not depend on saving the voucher that opens after it: one is saved and one
  // abandoned, and both are approved.
  abandon();
  EXPECT_EQ(std::pair(state_of(pending), state_of(electronic)), std::pair(1, 16));
  EXPECT_THAT(user.rows("?LIST"), IsEmpty());
}

TEST_F(Approval, AVoucherVoidedMeanwhileIsNotApproved) {
  const int id = add("FPA", {.id_estado_cbte = 5});
  open("FACTURAS:CONFIRMAR");
  user.press("?APROBAR");
  // Comes between the button and the "Si". The voucher must stay void and also leave the list.
  db.execute("update cbtes set id_estado_cbte = 3");
  user.answer("Si");
  EXPECT_THAT(user.answer(), HasSubstr("ya no está pendiente"));
  EXPECT_EQ(state_of(id), suite::Est_Cbte_Anulado);
  EXPECT_THAT(user.rows("?LIST"), IsEmpty());
}

TEST_F(Approval, AVoucherApprovedMeanwhileIsNotVoided) {
  const int id = add("FPA", {.id_estado_cbte = 5});
  open("FACTURAS:CONFIRMAR");
  user.press("?DESAPROBAR");
  db.execute("update cbtes set id_estado_cbte = 1");
  user.answer("Si");
  EXPECT_THAT(user.answer(), HasSubstr("ya no está pendiente"));
  EXPECT_EQ(state_of(id), suite::Est_Cbte_Pendiente);
}

TEST_F(Approval, AnyUserMayVoidAndTheOrderIsOpenAgain) {
  add_sale_from_order("FPA", suite::Est_Cbte_Pend_Aprob);
  restart(2);
  open("FACTURAS:CONFIRMAR");
  // User 2 may not change the voucher, yet the void below is allowed.
  EXPECT_FALSE(user.is_enabled("?CHANGE"));
  user.key(ui::keys::f(12));
  // Answering without choosing "Si" leaves the voucher as it was, with 6 still open on the order.
  // After the "Si" the 4 units return and make 10.
  user.answer();
  EXPECT_EQ(open_on_order(), 6);
  user.key(ui::keys::f(12));
  user.answer("Si");
  EXPECT_EQ(open_on_order(), 10);
  EXPECT_THAT(user.rows("?LIST"), IsEmpty());
}

}  // namespace
}  // namespace zelvor::testing
