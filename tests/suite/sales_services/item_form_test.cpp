/*
 * Drives facturas_items_ficha, the form for one voucher line, as a user would with scans, keys and
 * buttons. add() opens it for a new line and change() for an existing one, both against cbt, whose
 * currency, price list and VAT condition a test sets beforehand. The accepted line lands in
 * `entered`, which stays empty when a new form is cancelled.
 */
#include "suite/sales_services/item_form.h"

#include <gmock/gmock.h>

#include "support/program/program_test.h"

namespace zelvor::suite {
namespace {

using ::testing::HasSubstr;

class ItemForm : public testing::ProgramTest {
 protected:
  void add(ItemOffers offers = {}) {
    // The arguments are captured by copy because the form goes on waiting for input after add() or
    // change() has returned; a reference to a parameter could then dangle. cbt is reached through
    // `this`, so it must stay as it is while the form is open.
    start([=, this](Context& context) { entered = facturas_items_ficha(context, cbt, {}, offers); });
  }
  void change(const CbtesItems& line) {
    start([=, this](Context& context) { entered = facturas_items_ficha(context, cbt, line); });
  }
  // value() throws if no line has been accepted, so a form that is still open fails the test here.
  CbtesItems line() const { return entered.value().line; }

  Cbtes cbt{.fecha_d = Date(2026, 3, 17), .id_cliente = 2, .id_iva = "1", .id_lista = 1, .id_moneda = "PES"};
  std::optional<EnteredItem> entered;
};

TEST_F(ItemForm, CodeEnterQuantityEnterMakesALine) {
  // The same product must be found by its code, by the code in small letters and by the number in
  // the third text.
  for (const char* code : {"TOR-10", "tor-10", "2000000000015"}) {
    add();
    user.scan(code);
    user.scan("3");
    // The whole line is compared, so a field filled in by mistake fails as well. Three units at
    // 100 give 300, VAT of 21 % adds 63, and the final amount is 363.
    EXPECT_EQ(line(), (CbtesItems{.id_producto = "TOR-10",
                                  .descripcion_producto = "Tornillo hexagonal 10 mm",
                                  .id_unidad_medida = "UN",
                                  .cantidad = 3,
                                  .precio = 100,
                                  .precio_grav = 100,
                                  .porc_iva = 21,
                                  .imp_gravado = 300,
                                  .imp_iva = 63,
                                  .imp_final = 363,
                                  .flag_qa = "A",
                                  .fecha_qa_d = cbt.fecha_d,
                                  .id_cliente = 2}))
        << code;
  }
}

TEST_F(ItemForm, ATextThatIsNoCodeIsSearchedFor) {
  add();
  user.scan("nada parecido");
  // Escape leaves the search without a product, so OK must not accept the line and puts the user
  // back on the product code.
  user.key(ui::keys::escape);
  user.press("?OK");
  EXPECT_EQ(user.focused(), "?CBTI:ID_PRODUCTO");

  user.scan("motor");
  user.key(ui::keys::enter);
  EXPECT_EQ(user.focused(), "?CBTI:CANTIDAD");
  // The quantity is left as offered: one unit at 1000 plus 10.5 % VAT makes the 1105 below.
  user.key(ui::keys::enter);
  EXPECT_EQ(entered.value().product.id_producto, "MOT-05");
  EXPECT_EQ(line().imp_final, 1105);
}

TEST_F(ItemForm, ThePickListOffersEachProductAtTheLinesPriceAndWithItsStock) {
  db.execute("insert into prod_listas_precios (id_lista_precio, descripcion, activo) values (2, 'Revendedores', 1)");
  db.execute(
      "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda) "
      "values (2, 'TOR-10', 80, 'PES')");
  // The customer is on list 0 and the voucher on list 2, so a price of 80 shows that the voucher's
  // list decides. Products without a price in list 2 still show one.
  db.execute("update clientes set id_lista_precio = 0 where id_cliente = 2");
  // A product that keeps no stock shows a blank, which differs from the 0,00 of one that has run
  // out.
  db.execute("update productos set flag_stock = 0 where id_producto = 'MAN-01'");
  db.execute("insert into cbtes (id_trans, id_tipo_cbte, id_estado_cbte, fecha) values (1, 'ING', ?, ?)",
             Est_Cbte_Cumplido, Timestamp{Date(2026, 3, 1), Time(9, 0)});
  db.execute(
      "insert into cbtes_items (id_trans, item, id_producto, flag_qa, cantidad) values (1, 1, 'TOR-10', 'A', 12)");
  cbt.id_lista = 2;
  add();
  user.press("?ELEGIRPRODUCTO");
  EXPECT_EQ(user.rows("?LIST", {"Código", "Precio sin IVA", "Stock"}), (testing::Rows{{"ADH-25", "200,00", "0,00"},
                                                                                      {"MAN-01", "50,00", ""},
                                                                                      {"MOT-05", "1.000,00", "0,00"},
                                                                                      {"TOR-10", "80,00", "12,00"}}));
  user.pick("TOR-10");
  // The line must take the very price that the pick list showed.
  EXPECT_EQ(user.shown("?CBTI:PRECIO"), "80,00000");
}

// A list may hold more than a line's price: the pick list shows it, and the line refuses it.
TEST_F(ItemForm, AListPriceBeyondWhatALineHoldsIsShownAndRefused) {
  db.execute("insert into prod_listas_precios (id_lista_precio, descripcion, activo) values (2, 'Revendedores', 1)");
  db.execute(
      "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda) "
      "values (2, 'TOR-10', 31679968320000, 'PES')");
  db.execute("update clientes set id_lista_precio = 0 where id_cliente = 2");
  cbt.id_lista = 2;
  add();
  user.press("?ELEGIRPRODUCTO");
  // The rows come in order of code, which puts TOR-10 fourth, at index 3.
  EXPECT_EQ(user.rows("?LIST", {"Código", "Precio sin IVA"}).at(3),
            (std::vector<std::string>{"TOR-10", "31.679.968.320.000,00"}));
  user.pick("TOR-10");
  EXPECT_THAT(user.answer(), HasSubstr("demasiado grande"));
  EXPECT_EQ(user.shown("?CBTI:PRECIO"), "0,00000");
}

TEST_F(ItemForm, AnExportLineIsPricedInTheVouchersCurrencyWithoutVat) {
  // The motor's 1000 pesos come to 1 in the voucher's currency. A discount of 10 % leaves 0.9, and
  // no VAT is added for this condition.
  cbt.id_iva = "EXP";
  cbt.id_moneda = "DOL";
  add();
  user.scan("MOT-05");
  user.type("?CBTI:BONIF", "10");
  user.press("?OK");
  EXPECT_EQ(line().precio, 1);
  EXPECT_EQ(line().imp_final, 0.9_d);
}

TEST_F(ItemForm, AProductSoldByPackagesAsksForThem) {
  // With this flag the packages multiply the amount: 3 units by 2 packages at 100 give 600. Until
  // they are entered, OK is refused.
  db.execute("update productos set flag_calc_importe = 'X' where id_producto = 'TOR-10'");
  add();
  user.scan("TOR-10");
  user.scan("3");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("bultos"));
  user.scan("2");
  EXPECT_EQ(line().imp_gravado, 600);
}

TEST_F(ItemForm, RefusesAnInactiveProductAndAnAmountTooLarge) {
  db.execute("update productos set activo = 0 where id_producto = 'MOT-05'");
  add();
  user.scan("MOT-05");
  EXPECT_THAT(user.answer(), HasSubstr("no está activo"));
  user.scan("TOR-10");
  // Price and quantity multiply to about 10 to the 18th. The calls to answer() only clear the
  // messages; what counts is that OK has not produced a line by the time the form is cancelled.
  user.type("?CBTI:PRECIO", "9999999999");
  user.type("?CBTI:CANTIDAD", "99999999");
  user.answer();
  user.press("?OK");
  user.answer();
  user.press("?CANCEL");
  EXPECT_FALSE(entered);
}

TEST_F(ItemForm, AChangeKeepsThePriceAndWhatItDoesNotShow) {
  // The final amount is a cent off on purpose for the check: 80 plus 21 % is 96.80, not 96.81.
  // Accepting without a change must return 96.81, which shows that nothing was worked out again.
  const CbtesItems before{.item = 4,
                          .id_producto = "TOR-10",
                          .descripcion_producto = "Tornillos",
                          .cantidad = 1,
                          .cantidad_equiv = 1,
                          .precio = 80,
                          .porc_iva = 21,
                          .imp_gravado = 80,
                          .imp_final = 96.81_d,
                          .costo = 55};
  change(before);
  user.press("?OK");
  EXPECT_EQ(line(), before);

  change(before);
  // A new quantity does bring a new calculation: 2 at 80 is 160, and with 21 % it is 193.60. The
  // cost and the edited description must survive it and not be read again from the product.
  user.scan("2");
  EXPECT_EQ(line().imp_final, 193.6_d);
  EXPECT_EQ(line().costo, 55);
  EXPECT_EQ(line().descripcion_producto, "Tornillos");
}

// Only a form that adds the accompanying product's line offers it, and only on a new line.
TEST_F(ItemForm, TheAccompanyingProductIsOfferedOnlyWhereItsLineIsAdded) {
  add();
  EXPECT_FALSE(user.is_visible("?CBTI:ID_PRODUCTO_ACOMP"));
  user.press("?CANCEL");

  add({.accompanying_product = true});
  user.type("?CBTI:ID_PRODUCTO", "TOR-10");
  // The price stays disabled until an accompanying product has been named.
  EXPECT_FALSE(user.is_enabled("?CBTI:PRECIO_ACOMP"));
  user.type("?CBTI:ID_PRODUCTO_ACOMP", "MAN-01");
  EXPECT_EQ(user.shown("?PRO:DESCRIPCION_ACOMP"), "Manual del instalador");
  user.type("?CBTI:PRECIO_ACOMP", "121");
  user.press("?OK");
  EXPECT_EQ(line().id_producto_acomp, "MAN-01");
  EXPECT_EQ(line().precio_acomp, 121);

  change(line());
  EXPECT_FALSE(user.is_visible("?CBTI:ID_PRODUCTO_ACOMP"));
  user.press("?CANCEL");
}

}  // namespace
}  // namespace zelvor::suite
