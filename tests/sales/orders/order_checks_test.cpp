#include "order_form_fixture.h"
#include "orders_test.h"

#include "runtime/concat.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

class OrderChecks : public OrderFormTest {};

// The months are counted by the server, in its own words.
TEST_F(OrderChecks, AProductOrderedLatelyByTheCustomerIsAskedAbout) {
  db.set_parameter("Ped_Val_Rep", 3);
  for (const Date date : {today() - 40, today().plus_months(-5)}) {
    const int earlier = stored_order({{"TOR-10", 5, 100}});
    db.execute("update cbtes set fecha = ? where id_trans = ?", date, earlier);
    db.execute("update cbtes_items set id_cliente = 2 where id_trans = ?", earlier);
  }
  restart();
  begin();
  add_line("TOR-10", 1);
  user.press("?OK");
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
  user.press("?OK");
  const int id = save();
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores where id_trans = ?", id), (Rows{{"EFE", "121.00"}}));
}

TEST_F(OrderChecks, OpenedToTakeItsPaymentTheOrderIsSavedOnceAValueIsEntered) {
  open_order(suite::InsertRecord, 0, suite::e_Ingreso_Valores);
  user.pick("Ferretería del Sur");
  add_line("TOR-10", 1);
  user.press("?VALORES:AGREGAR");
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select importe from valores where id_trans = ?", newest_voucher()), Rows{{"121.00"}});
}

TEST_F(OrderChecks, TheTypesProcedureRunsOnTheOrderSavedAndItsErrorIsShown) {
  db.execute(
      "create procedure pedido_alta (id integer) returns (codigo integer, b integer, c integer, d integer, e integer,"
      " detalle varchar(40)) as begin codigo = 7; detalle = 'pedido ' || id; suspend; end");
  db.execute("update cbtes_tipos set imp_sp = 'PEDIDO_ALTA' where id_tipo_cbte = 'PED'");
  restart();
  begin();
  add_line("TOR-10", 1);
  user.press("?OK");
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
  EXPECT_FALSE(user.has_window());
  begin();
  add_line("TOR-10", 1);
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("no está instalado"));
}

}  // namespace
}  // namespace zelvor::testing
