/*
 * Checks what each price process works out: which products it takes, how it multiplies, rounds and
 * applies offers, and which lists and default prices it leaves alone. A test changes a few fixture
 * rows, runs one process or several in turn, and compares whole lists as "product price" texts, so
 * an item too many shows up as well as a wrong price. VIEJO, an item put into a target list
 * beforehand, shows whether that list was emptied. Some tests run a process twice on purpose,
 * since certain fields are remembered from one run to the next. Dates count from the test day,
 * 2026-03-10.
 */
#include "prices_test.h"

namespace zelvor::sales {
namespace {

class PriceRules : public PricesTest {
 protected:
  // Numbers the offers 1, 2, 3 in the order they are added, so the last one added for a product is
  // its latest. The offer is taken by value because its id is overwritten here.
  void add_offer(ProdOfertas offer) {
    offer.id_oferta = ++last_offer_;
    db.sql.insert(offer);
  }

  // Supplier 1 gets TOR-10, at a cost of 100 and a mark-up of 30, and ADH-25, of another family.
  void supply() {
    db.execute("update productos set id_proveedor = 1, costo = 100, utilidad = 30 where id_producto = 'TOR-10'");
    db.execute("update productos set id_proveedor = 1, id_familia = 9 where id_producto = 'ADH-25'");
  }

  // Switches on the pricing of offers and names the list that receives those prices; 0 means that
  // there is none.
  void use_offer_list(int list) {
    db.set_parameter("Uti_Desc_Prov_Pcio", 1);
    db.set_parameter("Act_Pcio_Oferta", list);
  }

  int last_offer_ = 0;
};

TEST_F(PriceRules, ListsFromTheDefaultPriceTakeOnlyActiveProductsForSale) {
  add_list({.id_lista_precio = 2});
  add_item(2, "VIEJO", 1);
  db.execute("update productos set activo = 0 where id_producto = 'ADH-25'");
  db.execute("update productos set precio_gravado = 0 where id_producto = 'MAN-01'");
  db.execute("update productos set vendible = 0, id_moneda = 'DOL' where id_producto = 'MOT-05'");
  run("PRECIOS:CALCULAR", {{"?LOC:LISTA1", "1"}, {"?LOC:LISTA2", "2"}});
  // Only the inactive ADH-25 is left out. MAN-01 is listed at 0, and MOT-05 stays in although its
  // vendible is 0.
  EXPECT_THAT(prices(1), ElementsAre("MAN-01 0", "MOT-05 1000", "TOR-10 100"));
  EXPECT_THAT(item(1, "MOT-05", "id_moneda"), ElementsAre("DOL"));
  // No coefficient was given, so list 2 is not touched even though it was named.
  EXPECT_THAT(prices(2), ElementsAre("VIEJO 1"));

  // The two lists are remembered.
  db.execute("update productos set tipo = 'S' where id_producto = 'MOT-05'");
  open_with("PRECIOS:CALCULAR", {{"?LOC:COEFICIENTE", "1,1234"}});
  // Leaves out MAN-01, whose price is 0. MOT-05 drops out now that its tipo is 'S'. TOR-10 in list
  // 2 is 100 * 1.1234 = 112.34.
  user.check("?LOC:SOLOPRODUCTOSCONPRECIO");
  go();
  EXPECT_THAT(prices(1), ElementsAre("TOR-10 100"));
  EXPECT_THAT(prices(2), ElementsAre("TOR-10 112.34"));
}

TEST_F(PriceRules, AListByCoefficientCopiesWholeItemsValidFromToday) {
  db.execute(
      "update prod_listas_precios_items set bonificacion = 5, importe_adicional = 2, fecha_desde = '2020-01-01 08:15',"
      " fecha_hasta = '2030-01-01'");
  for (const char* procedure : {"PRECIOS:GENERAR", "PRECIOS:COPIAR:ANT"}) {
    // Put back for each process, to show that both empty the target list before they fill it.
    add_item(7, "VIEJO", 1);
    run(procedure, {{"?LOC:PRECIO_ORIGEN", "1"}, {"?LOC:PRECIO_DESTINO", "7"}, {"?LOC:COEFICIENTE", "1,10001"}});
    // Four decimals are kept: 50 * 1.10001 = 55.0005. Only the start date moves to the test day;
    // the end date, the bonus and the extra amount come over as they are.
    EXPECT_THAT(prices(7), ElementsAre("ADH-25 220.002", "MAN-01 55.0005", "MOT-05 1100.01", "TOR-10 110.001"));
    EXPECT_THAT(item(7, "TOR-10", "bonificacion, importe_adicional, fecha_desde, fecha_hasta"),
                ElementsAre("5.0000", "2.0000", StartsWith("2026-03-10 08:15"), "2030-01-01"));
  }
}

// A coefficient multiplies the prices: less than nothing gives no price anywhere, and zero only where the process
// says what it means (no second list; every item at 0), not in the copy of a whole list.
TEST_F(PriceRules, ACoefficientOfLessThanNothingIsRefusedAndZeroOnlyWhereItMeansSomething) {
  const std::string negative = "El coeficiente no puede ser negativo.";
  const std::string zero_copy = "El coeficiente debe ser mayor que cero: con 1 se copian los mismos precios.";
  const Fields from_1_to_7{{"?LOC:PRECIO_ORIGEN", "1"}, {"?LOC:PRECIO_DESTINO", "7"}};
  // PRECIOS:COPIAR has other names for its two list fields, hence a second set.
  const Fields copy_1_to_7{{"?PROLP:ID_LISTA_PRECIO", "1"}, {"?PROLP2:ID_LISTA_PRECIO", "7"}};
  struct Case {
    std::string procedure;
    Fields fields;
    std::string coefficient, refusal;
    std::vector<std::string> list_7;
  };
  const std::vector<std::string> untouched{"VIEJO 1"};
  add_list({.id_lista_precio = 7});
  add_list({.id_lista_precio = 8});
  for (const auto& [procedure, fields, coefficient, refusal, list_7] : {
           Case{"PRECIOS:GENERAR", from_1_to_7, "-5", negative, untouched},
           Case{"PRECIOS:COPIAR:ANT", from_1_to_7, "-5", negative, untouched},
           Case{"PRECIOS:CALCULAR", {{"?LOC:LISTA1", "7"}, {"?LOC:LISTA2", "8"}}, "-5", negative, untouched},
           Case{"PRECIOS:COPIAR", copy_1_to_7, "-5", negative, untouched},
           Case{"PRECIOS:COPIAR", copy_1_to_7, "0", zero_copy, untouched},
           Case{"PRECIOS:GENERAR", from_1_to_7, "0", "", {"ADH-25 0", "MAN-01 0", "MOT-05 0", "TOR-10 0"}},
           Case{"PRECIOS:COPIAR:ANT", from_1_to_7, "0", "", {"ADH-25 0", "MAN-01 0", "MOT-05 0", "TOR-10 0"}},
       }) {
    SCOPED_TRACE(procedure + " " + coefficient);
    // The accepted cases fill list 7 with zeros, so each case starts again from VIEJO alone.
    db.execute("delete from prod_listas_precios_items where id_lista_precio in (7, 8)");
    add_item(7, "VIEJO", 1);
    open_with(procedure, fields);
    user.type("?LOC:COEFICIENTE", coefficient);
    go();
    // A refused process leaves its message to be answered and its window to be closed before the
    // next case can open.
    if (!refusal.empty()) {
      EXPECT_EQ(user.answer(), refusal);
      user.close();
    }
    EXPECT_EQ(prices(7), list_7);
    // List 8 is the second list of PRECIOS:CALCULAR; a refusal must not write there either.
    EXPECT_THAT(prices(8), ::testing::IsEmpty());
  }
}

TEST_F(PriceRules, TheOffersListTakesEachProductsLatestOfferWhateverItsDates) {
  add_list({.id_lista_precio = 2});
  // TOR-10 goes by its second offer, which ran out nine days ago: 100 less 10 % is 90. For MOT-05
  // the offer's own price of 777 wins over its 10 %, which would give 900. A bonus of -10 is a
  // surcharge: ADH-25 goes from 200 to 220.
  add_offer({.id_producto = "TOR-10", .porc_bonif = 50});
  add_offer({.id_producto = "TOR-10", .fecha_hasta_d = today() - 9, .porc_bonif = 10});
  add_offer({.id_producto = "MOT-05", .porc_bonif = 10, .precio = 777});
  add_offer({.id_producto = "ADH-25", .porc_bonif = -10});
  run("GENERAR:LISTA:OFERTAS", {{"?LOC:PRECIO_ORIGEN", "1"}, {"?LOC:PRECIO_DESTINO", "2"}});
  EXPECT_THAT(prices(2), ElementsAre("ADH-25 220", "MAN-01 50", "MOT-05 777", "TOR-10 90"));
}

TEST_F(PriceRules, ADependentListFollowsItsParentInWholeUnitsWithTodaysOffer) {
  db.execute("update productos_tasaiva set porc1 = 25 where id_iva = '21'");
  add_list(
      {.id_lista_precio = 2, .origen_calculo = "P", .coeficiente = 1.13_d, .id_lista_precio_padre = 1, .activo = 1});
  add_item(2, "HUERFANO", 1);
  db.sql.insert(ProdListasPreciosItems{.id_lista_precio = 2, .id_producto = "TOR-10", .bonificacion = 7});
  // This offer has a start and an end, and today is its last day, so it applies. The two offers of
  // ADH-25 have no start date and neither is used.
  add_offer({.id_producto = "TOR-10", .fecha_desde_d = today() - 1, .fecha_hasta_d = today(), .porc_bonif = 10});
  add_offer({.id_producto = "ADH-25", .fecha_hasta_d = today() + 1, .porc_bonif = 50});
  add_offer({.id_producto = "ADH-25", .porc_bonif = 10});

  run("PRECIOS:RECALCULAR_LISTAS");
  // Parent price times 1.13, less the offer, to the nearest whole unit: MAN-01 is 56.5 and becomes
  // 57, TOR-10 is 113 less 10 % = 101.7 and becomes 102. HUERFANO has no item in the parent list
  // and goes.
  EXPECT_THAT(prices(2), ElementsAre("ADH-25 226", "MAN-01 57", "MOT-05 1130", "TOR-10 102"));
  EXPECT_THAT(item(2, "TOR-10", "bonificacion, id_moneda"), ElementsAre("7.0000", "PES"));

  open("PRECIOS:RECALCULAR_LISTAS");
  user.check("?LOC:REDONDEARPRECIOS");
  go();
  // With the box ticked it is the price with VAT that becomes whole, and the net price is worked
  // back from it. TOR-10 at 25 %: 101.7 * 1.25 = 127.125, rounded to 127, and 127 / 1.25 = 101.6.
  // MOT-05 at 10.5 %: 1130 * 1.105 = 1248.65, rounded to 1249, and 1249 / 1.105 = 1130.3167.
  EXPECT_THAT(prices(2), ElementsAre("ADH-25 226.4", "MAN-01 57", "MOT-05 1130.3167", "TOR-10 101.6"));

  db.execute("update prod_listas_precios set sin_ofertas = 1");
  run("PRECIOS:RECALCULAR_LISTAS");
  // The tick is remembered from the run before: 113 * 1.25 = 141.25, rounded to 141, and 141 /
  // 1.25 = 112.8. Without the tick it would be 113.
  EXPECT_THAT(item(2, "TOR-10", "precio"), ElementsAre("112.8000"));
}

TEST_F(PriceRules, DependentListsAreTakenByTheirParentsIdAndTheirOrigin) {
  const auto dependent = [this](int id, int parent, const char* origin, int coefficient, int active = 1) {
    add_list({.id_lista_precio = id,
              .origen_calculo = origin,
              .coeficiente = coefficient,
              .id_lista_precio_padre = parent,
              .activo = active});
    add_item(id, "TOR-10", 1);
    add_item(id, "VIEJO", 1);
  };
  add_item(40, "TOR-10", 100);
  dependent(20, 40, "P", 2);
  dependent(30, 20, "P", 3);
  dependent(5, 40, "C", 2);
  dependent(6, 40, "P", -1);
  dependent(7, 40, "P", 2, 0);
  dependent(0, 40, "C", 2);
  run("PRECIOS:RECALCULAR_LISTAS");
  // The lists are taken by the id of their parent, not along the chain. List 30, whose parent is
  // 20, comes before list 20, whose parent is 40, so it still finds the old price of 1 in list 20
  // and gets 1 * 3 = 3. Only then does list 20 become 100 * 2 = 200.
  EXPECT_THAT(prices(20), ElementsAre("TOR-10 200"));
  EXPECT_THAT(prices(30), ElementsAre("TOR-10 3", "VIEJO 3"));
  // Origin "C" multiplies the cost of the product instead of a parent's price: TOR-10 costs 60 and
  // gets 120.
  EXPECT_THAT(prices(5), ElementsAre("ADH-25 240", "MAN-01 60", "MOT-05 1400", "TOR-10 120"));
  // A negative coefficient changes no price, but VIEJO, which list 40 lacks, is still removed.
  EXPECT_THAT(prices(6), ElementsAre("TOR-10 1"));
  for (const int untouched : {7, 0}) EXPECT_THAT(prices(untouched), ElementsAre("TOR-10 1", "VIEJO 1"));
}

TEST_F(PriceRules, ClosingTheRecalculationOffersToPricePresentationsFromTheirParent) {
  db.set_parameter("Act_Pcios_Refere", 1);
  db.execute("update productos set id_producto_padre = 'TOR-10' where id_producto in ('ADH-25', 'MOT-05')");
  db.execute("insert into productos_comp (id_producto_padre, id_producto, cant) values ('TOR-10', 'MOT-05', 12.5)");
  const auto close_and_agree = [this] {
    open("PRECIOS:RECALCULAR_LISTAS");
    user.close();
    // The answer call returns the text of the message that it answers, so the question and the
    // closing message can both be checked.
    EXPECT_EQ(user.answer("Sí"), "Desea actualizar los Precios referenciados?");
    return user.answer();
  };
  EXPECT_EQ(close_and_agree(), "Proceso finalizado con éxito");
  // MOT-05 holds 12.5 units of its parent, 100 * 12.5 = 1250. ADH-25 has no quantity on record and
  // takes the parent's price as it is.
  EXPECT_THAT(prices(1), ElementsAre("ADH-25 100", "MAN-01 50", "MOT-05 1250", "TOR-10 100"));
  EXPECT_THAT(product("MOT-05", "precio_gravado"), ElementsAre("1250.0000"));

  // Prices too large to store undo the whole update, so ADH-25 keeps the 100 from the run above.
  for (const Decimal& too_large : {100000000_d, 90000000000000_d}) {
    set_price(1, "TOR-10", too_large);
    EXPECT_EQ(close_and_agree(), "Los precios no han sido actualizados");
    EXPECT_THAT(item(1, "ADH-25", "precio"), ElementsAre("100.0000"));
  }
}

TEST_F(PriceRules, TheDefaultPriceComesFromListOneOrFromAChosenList) {
  add_list({.id_lista_precio = 3});
  add_item(3, "TOR-10", 10, "DOL");
  add_item(3, "MOT-05", 20);
  add_item(3, "SIN-FICHA", 1);
  db.execute("update productos set id_iva = 'XX' where id_producto = 'MOT-05'");
  const std::string columns = "precio_gravado, id_moneda, precio_final";
  run("PRECIOS:CARGAR:DEFAULT", {{"?LOC:ID_LISTA_PRECIO", "3"}});
  EXPECT_THAT(product("TOR-10", columns), ElementsAre("10.0000", "DOL", "12.1000"));
  // Without a known VAT rate the final price cannot be worked out and keeps its old value, 1000 *
  // 1.105 = 1105.
  EXPECT_THAT(product("MOT-05", columns), ElementsAre("20.0000", "PES", "1105.0000"));

  run("PRECIOS:NEWLISTA");
  // This process takes the net price and its currency from list 1 but leaves the final price at
  // the 12.10 of the run before.
  EXPECT_THAT(product("TOR-10", columns), ElementsAre("100.0000", "PES", "12.1000"));
}

TEST_F(PriceRules, AProductTakesItsParentsPricesWithTheirCurrency) {
  db.execute("update productos set id_producto_padre = 'TOR-10' where id_producto = 'ADH-25'");
  db.execute(
      "update prod_listas_precios_items set id_moneda = 'DOL', bonificacion = 3, fecha_hasta = '2027-01-01'"
      " where id_producto = 'TOR-10'");
  // List 2 has the child without its parent and list 3 the parent without its child. Neither gains
  // an item or changes a price.
  add_item(2, "ADH-25", 5);
  add_item(3, "TOR-10", 6);
  run("PRECIOS:ACTUAL_REFE");
  EXPECT_THAT(item(1, "ADH-25", "precio, id_moneda, bonificacion, fecha_desde, fecha_hasta"),
              ElementsAre("100.0000", "DOL", "3.0000", "2026-03-10", "2027-01-01"));
  EXPECT_THAT(product("ADH-25", "precio_gravado, id_moneda"), ElementsAre("100.0000", "DOL"));
  EXPECT_THAT(prices(2), ElementsAre("ADH-25 5"));
  EXPECT_THAT(prices(3), ElementsAre("TOR-10 6"));
}

TEST_F(PriceRules, RoundingReachesEveryListNetOrWithVat) {
  // The number of decimals is typed into the coefficient field. At 9 and -1 the price stays as it
  // was. In the last case VAT counts: 12.3456 * 1.21 = 14.938, rounded to 15, and 15 / 1.21 =
  // 12.3967.
  const struct {
    const char* decimals;
    bool net;
    const char* price;
  } cases[] = {{"2", true, "12.35"},   {"1", true, "12.3"},     {"0", true, "12"},
               {"9", true, "12.3456"}, {"-1", true, "12.3456"}, {"0", false, "12.3967"}};
  add_item(0, "TOR-10", 12.3456_d);
  add_item(2, "TOR-10", 0);
  for (const auto& [decimals, net, price] : cases) {
    set_price(2, "TOR-10", 12.3456_d);
    open("PRECIOS:REDONDEAR");
    // Unlike other fields, this one is not remembered: it opens at 0 after each run.
    EXPECT_EQ(Value(user.shown("?LOC:COEFICIENTE")).integer(), 0);
    user.type("?LOC:COEFICIENTE", decimals);
    user.check("?LOC:NO_INCLUIR_IVA", net);
    go();
    EXPECT_THAT(prices(2), ElementsAre(concat("TOR-10 ", price)));
  }
  EXPECT_THAT(prices(0), ElementsAre("TOR-10 12.3456"));
}

TEST_F(PriceRules, TheCombinedPercentageFollowsBothFieldsAndASurchargeExcludesABonus) {
  open_with("PRECIOS:BONIFICA:ACTUALIZAR", {{"?LOC:BONIFICACION", "10"}, {"?LOC:BONIFICACION2", "5"}});
  // The second percentage applies to what the first one leaves: 1 - 0.90 * 0.95 = 14.5 %, not 15
  // %.
  EXPECT_EQ(user.shown("?LOC:BONIFIC_APLICAR"), "14,5000");
  user.type("?LOC:BONIFICACION2", "0");
  EXPECT_EQ(user.shown("?LOC:BONIFIC_APLICAR"), "10,0000");

  user.type("?LOC:RECARGO", "10");
  EXPECT_THAT(user.answer(), HasSubstr("Si ingresa % Recargo"));
  user.type("?LOC:RECARGO2", "10");
  EXPECT_EQ(user.shown("?LOC:BONIFIC_APLICAR"), "0,0000");
  // Surcharges combine by the same formula as bonuses: 1 - 0.90 * 0.90 = 19 %, not 21 %.
  EXPECT_EQ(user.shown("?LOC:RECARGO_APLICAR"), "19,0000");
  user.type("?LOC:BONIFICACION", "1");
  EXPECT_THAT(user.answer(), HasSubstr("Si ingresa % Bonificación"));
  EXPECT_EQ(user.shown("?LOC:RECARGO_APLICAR"), "0,0000");
}

TEST_F(PriceRules, ABonusReplacesTheOffersOfTheSuppliersFamilyAndCanBeReset) {
  supply();
  use_offer_list(5);
  add_offer({.id_producto = "TOR-10"});
  add_offer({.id_producto = "ADH-25"});
  const std::string offers = "select id_oferta, id_producto, porc_bonif, fecha_hasta from prod_ofertas order by 1";
  run("PRECIOS:BONIFICA:ACTUALIZAR", {{"?LOC:ID_PROVEEDOR", "1"}, {"?LOC:ID_FAMILIA", "1"}, {"?LOC:RECARGO", "10"}});
  // Offer 1 gives way to offer 3, where the surcharge is stored as a negative bonus and ends 700
  // days after the test day. ADH-25 is of family 9, so its offer 2 stays.
  EXPECT_EQ(db.rows(offers), (Rows{{"2", "ADH-25", "0.0000", "NULL"}, {"3", "TOR-10", "-10.0000", "2028-02-08"}}));
  EXPECT_THAT(product("TOR-10", "bonificacion"), ElementsAre("-10.0000"));
  // Cost 100 with a mark-up of 30 % is 130, and the surcharge of 10 % makes it 143. The reset
  // below brings it back to 130.
  EXPECT_THAT(prices(5), ElementsAre("TOR-10 143"));

  open_with("PRECIOS:BONIFICA:ACTUALIZAR", {{"?LOC:ID_PROVEEDOR", "1"}});
  user.check("?LOC:INICIALIZARBONIF");
  go();
  EXPECT_EQ(db.rows(offers), Rows{});
  EXPECT_THAT(prices(5), ElementsAre("TOR-10 130"));
}

TEST_F(PriceRules, PricesAreSetToZeroOnlyOnceThatIsConfirmed) {
  supply();
  for (const char* answer : {"No", "Sí"}) {
    // Checked at the start of both turns, so the second one proves that answering No left the cost
    // alone.
    EXPECT_THAT(product("TOR-10", "costo"), ElementsAre("100.0000"));
    open_with("PRECIOS:BONIFICA:ACTUALIZAR", {{"?LOC:ID_PROVEEDOR", "1"}});
    user.check("?LOC:PONER_PRECIOS_EN_CERO");
    user.press("?PAUSE");
    EXPECT_EQ(user.answer(answer), "Esta seguro que desea poner los precios en cero?");
    wait();
  }
  EXPECT_THAT(product("TOR-10", "costo, precio_gravado, precio_final"), ElementsAre("0.0000", "0.0000", "0.0000"));
  EXPECT_THAT(prices(1), ElementsAre("ADH-25 0", "MAN-01 50", "MOT-05 1000", "TOR-10 0"));
}

TEST_F(PriceRules, AMarkUpPricesTheSuppliersProductsFromTheirCost) {
  supply();
  use_offer_list(5);
  db.execute("update productos set bonificacion = 10");
  run("PRECIOS:ACTUALIZAR:UTILIDAD", {{"?LOC:ID_PROVEEDOR", "1"}, {"?LOC:BONIFICACION", "50"}});
  EXPECT_THAT(product("TOR-10", "utilidad, precio_gravado"), ElementsAre("50.0000", "150.0000"));
  // TOR-10 is 100 * 1.5 = 150 and ADH-25, which costs 120, is 180. List 5 has the same prices less
  // the bonus of 10 %: 135 and 162.
  EXPECT_THAT(prices(1), ElementsAre("ADH-25 180", "MAN-01 50", "MOT-05 1000", "TOR-10 150"));
  EXPECT_THAT(prices(5), ElementsAre("ADH-25 162", "TOR-10 135"));
  // The new end date lies 1000 days after the test day.
  EXPECT_THAT(item(1, "TOR-10", "fecha_desde, fecha_hasta"), ElementsAre("NULL", "2028-12-04"));
}

TEST_F(PriceRules, WithoutAnOfferListNothingIsWrittenToListZero) {
  supply();
  use_offer_list(0);
  for (const char* procedure : {"PRECIOS:ACTUALIZAR:UTILIDAD", "PRECIOS:BONIFICA:ACTUALIZAR"}) {
    run(procedure, {{"?LOC:ID_PROVEEDOR", "1"}, {"?LOC:BONIFICACION", "10"}});
  }
  EXPECT_THAT(product("TOR-10", "utilidad, bonificacion"), ElementsAre("10.0000", "10.0000"));
  EXPECT_THAT(prices(0), ElementsAre());
}

TEST_F(PriceRules, AColourPriceReachesOnlyThatColourOfThatSupplier) {
  supply();
  db.execute("insert into tab_colores values ('A', 'Azul')");
  // MOT-05 shares the colour but not the supplier, and ADH-25 the supplier but not the colour.
  // Only TOR-10 has both.
  db.execute("update productos set id_color = 'A' where id_producto in ('TOR-10', 'MOT-05')");
  run("PRECIOS:ACTUALIZAR_POR_LETRA", {{"?LOC:ID_PROVEEDOR", "1"}, {"?LOC:LETRA", "A"}, {"?LOC:NEWPRECIO", "77"}});
  EXPECT_THAT(prices(1), ElementsAre("ADH-25 200", "MAN-01 50", "MOT-05 1000", "TOR-10 77"));
  EXPECT_THAT(product("TOR-10", "precio_gravado"), ElementsAre("77.0000"));
}

}  // namespace
}  // namespace zelvor::sales
