#include "quotes_test.h"
#include "tables/cbtes_items.h"

namespace zelvor::testing {
namespace {

using suite::Est_Cbte_Cumplido;
using suite::Est_Cbte_Parcial;
using suite::Est_Cbte_Pendiente;

constexpr const char* quotes = "?BROWSE:1";
constexpr const char* items = "?DETALLE";

class QuotesToOrders : public QuotesTest {
 protected:
  void tag(const std::vector<int>& ids) {
    for (const int id : ids) {
      highlight(quotes, id);
      user.press("?TAGONE");
    }
  }
};

TEST_F(QuotesToOrders, AnOrderOfTheTaggedQuotesTakesTheirApprovedLinesAndFulfilsThem) {
  const int first = quote({{"TOR-10", 2, 100}, {"ADH-25", 1, 200}}, Est_Cbte_Pendiente, "A");
  db.execute("update cbtes_items set flag_qa = 'P' where id_trans = ? and item = 2", first);
  const int second = quote({{"MAN-01", 3, 50}}, Est_Cbte_Parcial, "A");
  const int waiting = quote({{"TOR-10", 1, 100}});
  open("PEDIDOS:GENERAR");
  EXPECT_EQ(listed(quotes), concat(first, " ", second));
  user.press("?GENPEDIDO");
  EXPECT_EQ(user.answer(), "Debe marcar algún pedido.");
  tag({first, second});
  user.press("?GENPEDIDO");
  EXPECT_EQ(user.title(), "Nueva Nota de Pedido");
  const int order = save();
  EXPECT_EQ(db.rows("select id_producto, cantidad from cbtes_items where id_trans = ? order by item", order),
            (Rows{{"TOR-10", "2.0000"}, {"MAN-01", "3.0000"}}));
  EXPECT_EQ(states({first, second, waiting}), "2 2 5");
  // The line awaiting approval went into no order.
  EXPECT_EQ(open_of(first), "0.0000 1.0000");
  EXPECT_EQ(listed(quotes), "");
}

// A quantity changed in the form is what the order takes of its quote line, and what its link records: the line
// keeps the rest open, as its link leaves it, while the quote is fulfilled.
TEST_F(QuotesToOrders, AnOrderWithAChangedQuantityTakesOnlyThatOfItsQuote) {
  const int id = quote({{"TOR-10", 5, 100}, {"MAN-01", 3, 50}}, Est_Cbte_Pendiente, "A");
  open("PEDIDOS:GENERAR");
  tag({id});
  user.press("?GENPEDIDO");
  user.edit_cell("?CHILDLIST:2", 1, "Cantidad", "2");
  const int order = save();
  EXPECT_EQ(db.rows("select item, cantidad from cbtes_aplica where id_trans_d = ? order by item", order),
            (Rows{{"1", "5.0000"}, {"2", "2.0000"}}));
  EXPECT_EQ(open_of(id), "0.0000 1.0000");
  EXPECT_EQ(states({id}), "2");
}

TEST_F(QuotesToOrders, AnInvoiceOfAQuoteLeavesItPartlyFulfilledWhileALineIsOpen) {
  const int whole = quote({{"TOR-10", 2, 100}}, Est_Cbte_Pendiente, "A");
  const int part = quote({{"MAN-01", 3, 50}}, Est_Cbte_Pendiente, "A");
  open("PEDIDOS:GENERAR");
  tag({whole, part});
  user.press("?GENFACTURA");
  user.pick("FAA");
  user.edit_cell("?ITEMS", 1, "Cantidad", "1");
  save();
  EXPECT_EQ(states({whole, part}), "2 4");
  EXPECT_EQ(listed(quotes), concat(part));
}

// The order is in the quote's currency, at its rate: 100 dollars do not become 100 pesos; of each line only what was
// marked.
TEST_F(QuotesToOrders, ChosenLinesMakeAnOrderInTheQuotesCurrency) {
  const int id = quote({{"TOR-10", 5, 100}, {"ADH-25", 1, 200}}, Est_Cbte_Pendiente, "A");
  db.execute("update cbtes set id_moneda = 'DOL', cotizacion = 950 where id_trans = ?", id);
  const int other = quote({{"TOR-10", 1, 100}}, Est_Cbte_Pendiente, "A");
  db.execute("update cbtes set id_cliente = 3 where id_trans = ?", other);
  open("PEDIDOS:GENERAR");
  tag({id, other});
  user.press("?SELECCIONARITEMS");
  // Only the customer of the first quote, each line with what it has open, in two places.
  EXPECT_EQ(user.rows(items, {"Producto", "Cantidad", "Cant.Saldo"}),
            (Rows{{"ADH-25", "1,00", "1,00"}, {"TOR-10", "5,00", "5,00"}}));
  user.click(items, 1);
  user.press("?BUTTON3");
  user.type("?GLO:CANTIDAD", "0");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "La cantidad debe ser mayor que cero.");
  user.type("?GLO:CANTIDAD", "2");
  user.press("?OK");
  user.press("?GENERARPEDIDO");
  const int order = save();
  EXPECT_EQ(header(order, "id_moneda, cotizacion, cbte_nro_externo"), (Texts{"DOL", "950.0000", concat(id)}));
  EXPECT_EQ(db.rows("select id_producto, cantidad, precio_grav from cbtes_items where id_trans = ?", order),
            (Rows{{"TOR-10", "2.0000", "100.00000"}}));
  EXPECT_EQ(open_of(id), "3.0000 1.0000");
  EXPECT_EQ(states({id, other}), "4 1");
  EXPECT_FALSE(user.has_window());
}

// Lines of two quotes in two currencies: the order is in the currency of the quote of its last line, with that quote's
// purchase order, and the dollar line is turned into pesos at its quote's rate rather than read as pesos.
TEST_F(QuotesToOrders, LinesOfAQuoteInAnotherCurrencyKeepTheirValue) {
  const int dollars = quote({{"ADH-25", 1, 200}}, Est_Cbte_Pendiente, "A");
  db.execute("update cbtes set id_moneda = 'DOL', cotizacion = 950 where id_trans = ?", dollars);
  const int pesos = quote({{"TOR-10", 2, 100}}, Est_Cbte_Pendiente, "A");
  db.execute("update cbtes set cbte_nro_externo = 'OC-55' where id_trans = ?", pesos);
  open("PEDIDOS:GENERAR");
  tag({dollars, pesos});
  user.press("?SELECCIONARITEMS");
  EXPECT_EQ(user.column(items, "Producto"), (Texts{"ADH-25", "TOR-10"}));
  user.press("?BUTTON5");
  user.press("?GENERARPEDIDO");
  const int order = save();
  EXPECT_EQ(header(order, "id_moneda, cotizacion, cbte_nro_externo"), (Texts{"PES", "1.0000", "OC-55"}));
  EXPECT_EQ(db.rows("select id_producto, cantidad, precio_grav, imp_gravado from cbtes_items where id_trans = ?"
                    " order by item",
                    order),
            (Rows{{"ADH-25", "1.0000", "190000.00000", "190000.00"}, {"TOR-10", "2.0000", "100.00000", "200.00"}}));
  EXPECT_EQ(states({dollars, pesos}), "2 2");
}

// Another workstation ordered part of the line while this order was being made: what no longer fits is refused, and
// the form stays to be corrected; beyond what was open the clerk may order on purpose.
TEST_F(QuotesToOrders, ALineTakenMeanwhileByAnotherOrderIsRefused) {
  db.set_parameter("Super_Cant_Pedi", 1);
  const int id = quote({{"TOR-10", 5, 100}, {"ADH-25", 1, 200}}, Est_Cbte_Pendiente, "A");
  open("PEDIDOS:GENERAR");
  tag({id});
  user.press("?SELECCIONARITEMS");
  user.click(items, 0);
  user.press("?BUTTON3");
  user.type("?GLO:CANTIDAD", "4");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Atención: esta facturando una cantidad mayor a la del Pedido");
  user.press("?BUTTON3");
  user.type("?GLO:CANTIDAD", "3");
  user.press("?OK");
  user.press("?GENERARPEDIDO");
  // The other order, as its save leaves it.
  const int other = order({{"TOR-10", 3, 100}});
  db.execute("update cbtes_items set cantidad_saldo = 2 where id_trans = ? and item = 1", id);
  db.execute("insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad) values (?, 1, ?, 1, 3)", id,
             other);
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Otro puesto tomó mientras tanto parte del item 1 (TOR-10)"));
  EXPECT_EQ(open_of(id), "2.0000 1.0000");
  user.edit_cell("?CHILDLIST:2", 1, "Cantidad", "2");
  const int order = save();
  EXPECT_EQ(db.rows("select id_producto, cantidad from cbtes_items where id_trans = ? order by item", order),
            (Rows{{"ADH-25", "4.0000"}, {"TOR-10", "2.0000"}}));
  EXPECT_EQ(open_of(id), "0.0000 0.0000");
}

}  // namespace
}  // namespace zelvor::testing
