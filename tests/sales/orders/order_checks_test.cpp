/*
 * Drives the order form as a clerk would and checks the questions, refusals and further steps that
 * follow when an order is accepted. A test sets parameters or stores earlier orders, opens the
 * form, presses ?OK and reads the message, then looks at the window or the database to see what
 * became of the order. The limit on points and coupons is checked without the form, on vouchers
 * built in memory.
 */
#include "order_form_fixture.h"
#include "orders_test.h"

#include "runtime/concat.h"
#include "sales/orders/order_checks.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

class OrderChecks : public OrderFormTest {};

// The months are counted by the server, in its own words.
TEST_F(OrderChecks, AProductOrderedLatelyByTheCustomerIsAskedAbout) {
  db.set_parameter("Ped_Val_Rep", 3);
  // Forty days ago falls within the last three months and five months ago does not, so of the two
  // orders stored the question counts one.
  for (const Date date : {today() - 40, today().plus_months(-5)}) {
    const int earlier = stored_order({{"TOR-10", 5, 100}});
    db.execute("update cbtes set fecha = ? where id_trans = ?", date, earlier);
    db.execute("update cbtes_items set id_cliente = 2 where id_trans = ?", earlier);
  }
  restart();
  begin();
  add_line("TOR-10", 1);
  user.press("?OK");
  // Cancelling goes back to the form, still titled as a new order; the next ?OK asks again, and
  // ignoring the question then closes the form.
  EXPECT_EQ(user.answer("&Cancelar"),
            "Existen pedidos (1) con el mismo producto|\"TOR-10 Tornillo hexagonal 10 mm\"|ingresado en los últimos "
            "meses (3)");
  EXPECT_EQ(user.title(), "Nueva Nota de Pedido");
  user.press("?OK");
  user.answer("&Ignorar");
  EXPECT_FALSE(user.has_window());
}

TEST_F(OrderChecks, LinesOfAnotherCustomerAreAskedAbout) {
  const int ordered = stored_order({{"TOR-10", 1, 100}, {"MAN-01", 1, 50}, {"TOR-10", 2, 100}});
  db.execute("update cbtes_items set id_cliente = 3 where id_trans = ? and item > 1", ordered);
  db.execute("update cbtes_items set id_cliente = 2 where id_trans = ? and item = 1", ordered);
  open_order(suite::ChangeRecord, ordered);
  user.press("?OK");
  EXPECT_EQ(user.answer("&Cancelar"), "Existen item/s (2,3) con cliente que difiere de la cabecera.");
  user.press("?OK");
  user.answer("&Ignorar");
  EXPECT_FALSE(user.has_window());
}

// Points lines and amount coupons together take off at most a tenth of the other lines, counted in absolute value.
TEST_F(OrderChecks, PointsAndCouponsTakeOffAtMostATenthOfTheOtherLines) {
  db.set_parameter("Gen_Prod_Bonif", "PTS-21");
  const struct {
    const char *points, *coupon;
    bool points_pass, coupons_pass;
  } cases[] = {
      {"-10.00", "0", true, true},    {"-10.01", "0", false, false}, {"-5.00", "5.00", true, true},
      {"-5.00", "5.01", true, false}, {"0", "0", true, true},
  };
  // The other line is 100.00, so the limit is 10.00. Points of 5.00 with a coupon of 5.01 make
  // 10.01: the coupon check refuses, while the points check passes because the points alone fit.
  // Points of 10.01 fail both checks, even with a coupon of 0.
  for (const auto& c : cases) {
    sales::Voucher order;
    order.lines.resize(2);
    order.lines[0].id_producto = "TOR-10";
    order.lines[0].imp_final = 100;
    order.lines[1].id_producto = "PTS-21";
    order.lines[1].imp_final = *Decimal::parse(c.points);
    order.values.push_back({.id_tipo_val = "CUP", .importe = *Decimal::parse(c.coupon), .id_tarjeta = "CUPON"});
    EXPECT_EQ(!sales::points_within_limit(context(), order), c.points_pass) << c.points << " " << c.coupon;
    EXPECT_EQ(!sales::coupons_within_limit(context(), order), c.coupons_pass) << c.points << " " << c.coupon;
  }
}

TEST_F(OrderChecks, AnOrderInCashNeedsValuesForItsTotal) {
  db.set_parameter("Ped_FormaPago", 1);
  restart();
  begin();
  user.type("?CBT:ID_COND_PAGO", "1");
  add_line("TOR-10", 1);
  user.press("?OK");
  EXPECT_EQ(user.answer(), "El importe total no coincide con el Total en Forma de Pago.");
  // The value entry opens, proposing what is missing.
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "121,00");
  // This ?OK accepts the proposed value; save() then accepts the order itself.
  user.press("?OK");
  const int id = save();
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores where id_trans = ?", id), (Rows{{"EFE", "121.00"}}));
}

TEST_F(OrderChecks, OpenedToTakeItsPaymentTheOrderIsSavedOnceAValueIsEntered) {
  open_order(suite::InsertRecord, 0, suite::e_Ingreso_Valores);
  user.pick("Ferretería del Sur");
  add_line("TOR-10", 1);
  user.press("?VALORES:AGREGAR");
  // With the value accepted the form closes and the order is stored, without a second ?OK on the
  // order.
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select importe from valores where id_trans = ?", newest_voucher()), Rows{{"121.00"}});
}

TEST_F(OrderChecks, TheTypesProcedureRunsOnTheOrderSavedAndItsErrorIsShown) {
  // The procedure reports error 7 for whatever order it gets and puts the id in its text, so the
  // message shows which order it ran on.
  db.execute(
      "create procedure pedido_alta (id integer) returns (codigo integer, b integer, c integer, d integer, e integer,"
      " detalle varchar(40)) as begin codigo = 7; detalle = 'pedido ' || id; suspend; end");
  db.execute("update cbtes_tipos set imp_sp = 'PEDIDO_ALTA' where id_tipo_cbte = 'PED'");
  restart();
  begin();
  add_line("TOR-10", 1);
  user.press("?OK");
  // The order is already stored when the error appears: its id is read before the message is
  // answered.
  const int id = newest_voucher();
  EXPECT_EQ(user.answer(), concat("Error al ejecutar: PEDIDO_ALTA ", id, "|Error: 7 pedido ", id));
}

TEST_F(OrderChecks, AnOrderAskedToBePrintedIsPrintedOnceSaved) {
  begin();
  add_line("TOR-10", 1);
  user.check("?LOC:IMPRIMIR");
  const int id = save();
  ASSERT_EQ(user.screen.printed().size(), 1U);
  EXPECT_THAT(text_of(user.screen.printed().back().report), HasSubstr("Tornillo hexagonal 10 mm"));
  EXPECT_EQ(header(id, "id_estado_cbte"), Texts{"1"});
}

TEST_F(OrderChecks, LabelsArePrintedOnlyForASavedOrder) {
  db.set_parameter("Impr_Etiq_pedido", 1);
  restart();
  begin();
  add_line("TOR-10", 1);
  abandon();
  // The abandoned order leaves no message about labels, while the saved one below gets as far as
  // printing them.
  EXPECT_FALSE(user.has_window());
  begin();
  add_line("TOR-10", 1);
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("no está instalado"));
}

}  // namespace
}  // namespace zelvor::testing
