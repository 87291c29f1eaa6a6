/*
 * Drives the price processes as long runs on an open window: pausing, going on, cancelling,
 * failing part-way and refusing to start. The tests seed tables, open a process by its procedure
 * name with its fields filled in, press its button, and then compare the rows left in the database
 * with worked prices. PriceProcessFrame makes a run long enough to interrupt, and
 * HundredThousandProducts adds a large product table to it. The expected prices rest on four
 * fixture items in list 1: ADH-25 at 200, MAN-01 at 50, MOT-05 at 1000 and TOR-10 at 100.
 */
#include "prices_test.h"

namespace zelvor::sales {
namespace {

class PriceProcessFrame : public PricesTest {
 protected:
  static constexpr int many = 20000;

  // Returns with the run under way and part of list 7 written. List 1 already holds four items, so
  // n from 4 to 19999 adds 19996 and makes 20000. The wait ends at the first whole percent, which
  // is 200 items; without it a test could pause before anything was written.
  void start_long_run() {
    db.execute(concat("execute block as declare n int = 4; begin while (n < ", many,
                      ") do begin insert into prod_listas_precios_items (id_lista_precio, id_producto, precio)"
                      " values (1, 'P' || :n, :n); n = n + 1; end end"));
    open_with("PRECIOS:GENERAR",
              {{"?LOC:PRECIO_ORIGEN", "1"}, {"?LOC:PRECIO_DESTINO", "7"}, {"?LOC:COEFICIENTE", "2"}});
    user.press("Comenzar");
    user.wait_until([this] { return user.shown("?PROGRESS:PCTTEXT") != "0 % completado"; });
  }

  int written() {
    return db.sql.value<int>("select count(*) from prod_listas_precios_items where id_lista_precio = 7");
  }
};

TEST_F(PriceProcessFrame, APausedRunStandsStillAndGoesOnWithoutEmptyingItsListAgain) {
  start_long_run();
  user.press("Pausa");
  const int before_pause = written();
  ASSERT_LT(before_pause, many);
  // The percentage is cut, not rounded: 450 items of 20000 show as 2 %.
  EXPECT_EQ(user.shown("?PROGRESS:PCTTEXT"), concat(100 * before_pause / many, " % completado"));

  // The fields can be edited during a pause, and Continuar checks them again. List 1 is the
  // origin, so it is refused as the destination and no item is added.
  user.type("?LOC:PRECIO_DESTINO", "1");
  user.press("Continuar");
  EXPECT_THAT(user.answer(), HasSubstr("no puede ser la lista de origen"));
  user.type("?LOC:PRECIO_DESTINO", "7");
  user.type("?LOC:COEFICIENTE", "3");
  EXPECT_EQ(written(), before_pause);

  const int statements = db.statement_count();
  go();
  // The limit is 22000, little more than one statement for each item of the list.
  EXPECT_LT(db.statement_count() - statements, many * 11 / 10);
  EXPECT_EQ(response(), suite::RequestCompleted);
  EXPECT_EQ(written(), many);
  // ADH-25 was written before the pause with coefficient 2, 200 * 2 = 400, and TOR-10 after it
  // with 3, 100 * 3 = 300. Had the list been emptied again, ADH-25 would stand at 600.
  EXPECT_THAT(item(7, "ADH-25", "precio"), ElementsAre("400.0000"));
  EXPECT_THAT(item(7, "TOR-10", "precio"), ElementsAre("300.0000"));
}

TEST_F(PriceProcessFrame, CancellingKeepsWhatWasWritten) {
  start_long_run();
  user.key(ui::keys::escape);
  EXPECT_EQ(response(), suite::RequestCancelled);
  EXPECT_GT(written(), 0);
  EXPECT_LT(written(), many);
}

// One in 5,000 belongs to supplier 7.
class HundredThousandProducts : public PriceProcessFrame {
 protected:
  static constexpr int products = 100000;

  HundredThousandProducts() {
    // The ids run from Q0 to Q99999. Q0, Q5000 and so on up to Q95000 get supplier 7, which makes
    // twenty products.
    db.execute(concat("execute block as declare n int = 0; begin while (n < ", products,
                      ") do begin insert into productos (id_producto, id_iva, precio_gravado, costo, activo, vendible,"
                      " tipo, id_proveedor) values ('Q' || :n, '21', 10, 10, 1, 1, 'T', iif(mod(:n, 5000) = 0, 7, 0));"
                      " n = n + 1; end end"));
  }
};

// A list that an earlier run emptied and filled again is slow to empty once more, since the engine then clears away
// what that run left behind. A press is taken between two turns of the run, each a piece of the emptying or of the
// filling, so that each pauses the run where it is, far from its end, and the run stands still until it goes on.
TEST_F(HundredThousandProducts, PauseAndCancelAnswerAtOnce) {
  const std::string fill_list_1 =
      "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio)"
      " select 1, id_producto, precio_gravado from productos where id_producto starting with 'Q'";
  // The delete between the two fills also takes the fixture's four items. List 1 then holds
  // exactly 100000, so a smaller count shows that the run has begun to empty it.
  db.execute(fill_list_1);
  db.execute("delete from prod_listas_precios_items where id_lista_precio = 1");
  db.execute(fill_list_1);

  open_with("PRECIOS:CALCULAR", {{"?LOC:LISTA1", "1"}});
  user.press("Comenzar");
  const auto listed = [this] {
    return db.sql.value<int>("select count(*) from prod_listas_precios_items where id_lista_precio = 1");
  };
  user.wait_until([&] { return listed() < products; });
  for (int turn = 0; turn < 30; ++turn) {
    user.press("Pausa");
    // One button serves throughout, and its caption tells the state: Comenzar when ready, Pausa
    // while running, Continuar while paused.
    ASSERT_EQ(user.shown("?PAUSE"), "Continuar");
    const int paused_at = listed();
    ASSERT_LT(paused_at, products);
    // Gives pending work its chance, so that a run which only looked paused would change the
    // count.
    user.screen.wait_until_idle();
    // Paused, it stands still.
    ASSERT_EQ(listed(), paused_at);
    user.press("Continuar");
    ASSERT_EQ(user.shown("?PAUSE"), "Pausa");
  }
  user.key(ui::keys::escape);
  EXPECT_EQ(response(), suite::RequestCancelled);
  EXPECT_LT(listed(), products);
}

// With so few of them taken, each read of the products passes over the rest of the table.
TEST_F(HundredThousandProducts, ARunOverFewOfThemReadsTheTableAFewTimesOnly) {
  db.execute("insert into proveedores (id_proveedor, razon_social) values (7, 'Siete')");
  // The hook keeps its own copy of the pointer, so both sides share one count. It returns false
  // for every statement: it watches and makes none fail.
  auto reads = std::make_shared<int>(0);
  db.fail_when([reads](std::string_view statement) {
    *reads += lower(statement).starts_with("select first 250 productos.");
    return false;
  });
  run("PRECIOS:ACTUALIZAR:UTILIDAD", {{"?LOC:ID_PROVEEDOR", "7"}, {"?LOC:BONIFICACION", "50"}});
  db.stop_failing();
  EXPECT_EQ(response(), suite::RequestCompleted);
  EXPECT_EQ(prices(1).size(), 4 + products / 5000);
  // Fewer than 10 reads for 20 products. A read for each product would take 20, and paging through
  // the whole table by 250 would take 400.
  EXPECT_LT(*reads, products / 5000 / 2);
}

TEST_F(PriceProcessFrame, APriceThatDoesNotFitStopsTheRunAtItsProductAndLeavesThatWhole) {
  // Products are taken by id: ADH-25 gets its parent's 100, MAN-01 stops the run, and MOT-05 is
  // not reached and keeps 1000.
  db.execute("update productos set id_producto_padre = 'TOR-10' where id_producto in ('ADH-25', 'MOT-05')");
  db.execute("update productos set id_producto_padre = 'GRANDE' where id_producto = 'MAN-01'");
  add_item(1, "GRANDE", 5000000000);
  run("PRECIOS:ACTUAL_REFE");
  EXPECT_THAT(user.answer(), StartsWith("El proceso se detuvo en el producto MAN-01."));
  // The item of MAN-01 could hold the price; its default price could not.
  EXPECT_THAT(prices(1), ElementsAre("ADH-25 100", "GRANDE 5000000000", "MAN-01 50", "MOT-05 1000", "TOR-10 100"));

  set_price(1, "GRANDE", 5);
  user.press("Comenzar");
  wait();
  EXPECT_THAT(prices(1), ElementsAre("ADH-25 100", "GRANDE 5", "MAN-01 5", "MOT-05 100", "TOR-10 100"));
}

TEST_F(PriceProcessFrame, AnItemThatTheDatabaseRefusesLeavesOutItsProductAlone) {
  add_list({.id_lista_precio = 2});
  db.set_parameter("Coef_Lista_2", 1.5_d);
  db.execute("alter table prod_listas_precios_items add check (id_lista_precio <> 2 or id_producto <> 'MAN-01')");
  db.expect_failure();
  run("PRECIOS:CALCULAR", {{"?LOC:LISTA1", "1"}, {"?LOC:LISTA2", "2"}});
  EXPECT_THAT(user.answer(), StartsWith("error al ingresar MAN-01"));
  wait();
  // MAN-01 is missing here too, although the check bars it from list 2 only: the items of one
  // product are written together or not at all.
  EXPECT_THAT(prices(1), ElementsAre("ADH-25 200", "MOT-05 1000", "TOR-10 100"));
  EXPECT_THAT(prices(2), ElementsAre("ADH-25 300", "MOT-05 1500", "TOR-10 150"));
}

TEST_F(PriceProcessFrame, ARowThatAnotherUserHoldsLeavesTheRunReadyToGoOn) {
  db.execute("update productos set id_proveedor = 1, costo = 10");
  const struct {
    const char* procedure;
    const char* statement;
    const char* told;
  } cases[] = {
      {"PRECIOS:ACTUALIZAR:UTILIDAD", "from prod_listas_precios_items", "error al actualizar cod. ADH-25"},
      {"PRECIOS:BONIFICA:ACTUALIZAR", "delete from prod_ofertas", "No se ha podido mandar el filtro"},
  };
  for (const auto& [procedure, statement, told] : cases) {
    fail_statements_with(statement);
    run(procedure, {{"?LOC:ID_PROVEEDOR", "1"}});
    // Lifted while the message still holds up the run, so that the failure strikes ADH-25 alone
    // and the later products go through.
    db.stop_failing();
    ASSERT_THAT(user.answer(), StartsWith(told));
    wait();
  }
  EXPECT_THAT(prices(1), ElementsAre("ADH-25 200", "MAN-01 10", "MOT-05 10", "TOR-10 10"));
  EXPECT_EQ(db.rows("select count(*) from prod_ofertas where id_producto = 'ADH-25'"), Rows{{"0"}});
}

TEST_F(PriceProcessFrame, AFailedDeleteOrCopyIsReportedAndStopsTheRun) {
  // Active and hanging from list 1, so that PRECIOS:RECALCULAR_LISTAS takes this list up as well.
  add_list({.id_lista_precio = 2, .origen_calculo = "P", .coeficiente = 2, .id_lista_precio_padre = 1, .activo = 1});
  add_item(2, "VIEJO", 1);
  const Fields from_1_to_2{{"?LOC:PRECIO_ORIGEN", "1"}, {"?LOC:PRECIO_DESTINO", "2"}};
  const std::vector<std::pair<std::string, Fields>> processes{{"PRECIOS:CALCULAR", {{"?LOC:LISTA1", "2"}}},
                                                              {"PRECIOS:GENERAR", from_1_to_2},
                                                              {"GENERAR:LISTA:OFERTAS", from_1_to_2},
                                                              {"PRECIOS:COPIAR:ANT", from_1_to_2},
                                                              {"PRECIOS:RECALCULAR_LISTAS", {}}};
  fail_statements_with("delete from prod_listas_precios_items");
  for (const auto& [procedure, fields] : processes) {
    SCOPED_TRACE(procedure);
    run(procedure, fields);
    user.answer();
    user.close();
    EXPECT_EQ(response(), suite::RequestCancelled);
    EXPECT_THAT(prices(2), ElementsAre("VIEJO 1"));
  }

  // The emptying now succeeds and the insert of the first product fails. The caption is Comenzar
  // again, so the run has ended and is not paused.
  fail_statements_with("insert into prod_listas_precios_items");
  run("PRECIOS:GENERAR", from_1_to_2);
  EXPECT_THAT(user.answer(), StartsWith("El proceso se detuvo en el producto ADH-25."));
  EXPECT_EQ(user.shown("?PAUSE"), "Comenzar");
}

TEST_F(PriceProcessFrame, ListsThatWouldLosePricesAreRefusedBeforeAnythingIsDeleted) {
  add_item(0, "TOR-10", 1);
  const auto expect_refusal = [this](const char* text) {
    user.press("?PAUSE");
    EXPECT_THAT(user.answer(), HasSubstr(text));
  };
  for (const char* procedure : {"PRECIOS:GENERAR", "GENERAR:LISTA:OFERTAS", "PRECIOS:COPIAR:ANT"}) {
    SCOPED_TRACE(procedure);
    add_list({.id_lista_precio = 2});
    open_with(procedure, {{"?LOC:PRECIO_DESTINO", "1"}});
    expect_refusal("Debe indicar la lista de origen");
    user.type("?LOC:PRECIO_ORIGEN", "1");
    expect_refusal("no puede ser la lista de origen");
    user.type("?LOC:PRECIO_ORIGEN", "2");
    user.type("?LOC:PRECIO_DESTINO", "0");
    expect_refusal("Debe indicar la lista de destino");
    user.type("?LOC:PRECIO_DESTINO", "1");
    // Deleted with the window already open, so the check must ask the database at the press. The
    // next turn adds the list again.
    db.execute("delete from prod_listas_precios where id_lista_precio = 2");
    expect_refusal("La lista de origen 2 no existe");
    user.close();
  }
  open("PRECIOS:CALCULAR");
  expect_refusal("Debe indicar la lista de destino");
  EXPECT_THAT(prices(0), ElementsAre("TOR-10 1"));
  EXPECT_EQ(prices(1).size(), 4);
}

}  // namespace
}  // namespace zelvor::sales
