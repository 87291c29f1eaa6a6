#include <gmock/gmock.h>

#include "suite/data/tags.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/payment_means.h"
#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "suite/lookups/products.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"
#include "support/program/program_test.h"

namespace zelvor::suite {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PickLists = testing::ProgramTest;
namespace keys = ui::keys;

template <class R, class... Parameters>
std::function<void(Context&)> opening(bool (*pick)(Context&, R&, Parameters...), std::decay_t<Parameters>... values) {
  return [=](Context& context) {
    R record;
    pick(context, record, values...);
  };
}

TEST_F(PickLists, WhateverIsTypedIsOnlyData) {
  for (const auto& open_list :
       {opening(clientes_elegir), opening(clientes_suc_elegir, 2), opening(productos_elegir),
        opening(prod_formulas_pack_elegir, "TOR-10", {}), opening(cbtes_tipos_elegirconfiltro, {}),
        opening(cbtes_estados_elegir), opening(valores_monedas_elegir), opening(valores_elegirsoloconfiltro, {}),
        opening(cajas_periodos_elegirabierta), opening(plan_ctas_ctas_cont_elegir), opening(dep_logico_elegir),
        opening(empresas_sedes_sectores_elegir), opening(usuarios_elegir), opening(transporte_elegir)}) {
    start(open_list);
    for (const char* text : {"1", "1.5", "99999999999999999999999", "e", "%' or '"}) user.fill("?BUSCAR", text);
    EXPECT_THAT(user.rows("?LIST"), IsEmpty()) << user.title();
    user.key(keys::escape);
    EXPECT_EQ(response(), RequestCancelled);
  }
}

TEST_F(PickLists, SearchIgnoresCaseAndAccentsAndCancellingKeepsTheRecord) {
  Clientes cli{.id_cliente = 4};
  start([&](Context& context) { clientes_elegir(context, cli); });
  EXPECT_EQ(user.selected("?LIST", "Código"), "4");
  user.fill("?BUSCAR", "ferreteria");
  EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("2"));
  user.close();
  EXPECT_EQ(cli, Clientes{.id_cliente = 4});
}

TEST_F(PickLists, ATypedCodeSelectsItsRowAmongOtherMatches) {
  db.execute("update productos set descripcion_detallada = 'Adaptador para TOR-10' where id_producto = 'ADH-25'");
  Productos pro;
  for (const bool moves_up : {false, true}) {
    start([&](Context& context) { productos_elegir(context, pro); });
    user.fill("?BUSCAR", "tor-10");
    if (moves_up) user.key(keys::up);
    user.key(keys::enter);
    EXPECT_EQ(pro.id_producto, moves_up ? "ADH-25" : "TOR-10");
  }

  Clientes cli;
  start([&](Context& context) { clientes_elegir(context, cli); });
  user.scan("2");
  EXPECT_EQ(cli.id_cliente, 2);
}

TEST_F(PickLists, ProductMarksOutliveASearchAndWithoutMarksTheSelectedRowIsTaken) {
  db.execute("update productos set vendible = 0 where id_producto = 'MAN-01'");
  std::vector<std::string> codes;
  const auto choose = [&](Context& context) { codes = productos_vend_elegircontag(context); };
  start(choose);
  EXPECT_THAT(user.column("?LIST", "Código"), ElementsAre("ADH-25", "MOT-05", "TOR-10"));
  user.fill("?BUSCAR", "tornillo");
  user.key(keys::insert);
  user.fill("?BUSCAR", "motor");
  user.press("?MARCARTODOS");
  user.press("?SELECT");
  EXPECT_THAT(codes, ElementsAre("MOT-05", "TOR-10"));

  start(choose);
  user.scan("adhesivo");
  EXPECT_THAT(codes, ElementsAre("ADH-25"));
}

TEST_F(PickLists, CustomerTagsChangeOnlyWhenAccepted) {
  tagged_customers(context()).tag(3);
  for (const bool accepts : {false, true}) {
    start([](Context& context) { clientes_elegircontag(context); });
    user.pick("Ferretería del Sur");
    user.press(accepts ? "?SELECT" : "?CANCEL");
    EXPECT_EQ(tagged_customers(context()).keys(), (accepts ? std::vector{2, 3} : std::vector{3}));
  }
}

TEST_F(PickLists, OnlyOpenPeriodsOfTheUnitAreOfferedAndTheChoiceBecomesTheWorkingOne) {
  db.execute("insert into cajas (id_caja, descripcion, id_unid_negocio) values (8, 'Otra unidad', 'OTRA')");
  for (const CajasPeriodos& period : {CajasPeriodos{7, 1, 2}, CajasPeriodos{8, 8, 1}, CajasPeriodos{9, 1, 1}}) {
    db.sql.insert(period);
  }
  start(opening(cajas_periodos_elegirabierta_porunid_nego, "MAY"));
  EXPECT_THAT(user.column("?LIST", "Período"), ElementsAre("1", "9"));
  user.pick("9");
  EXPECT_EQ(context().glo.id_periodo_caja.get(), 9);
}

TEST_F(PickLists, PaymentMeansAreTheCustomersCardsEachOnce) {
  db.execute("insert into valores_tarjetas_cred (id_tarjeta, descripcion) values ('SUR', 'Tarjeta Sur')");
  db.execute("update clientes set id_tarjeta = 'SUR' where id_cliente = 2");
  db.sql.insert(Valores{.id_valor = 1, .id_cliente = 2, .id_tarjeta = "SUR", .tarjeta_nro = "111"});
  db.sql.insert(Valores{.id_valor = 2, .id_cliente = 2, .id_tarjeta = "SUR", .tarjeta_nro = "111"});
  db.sql.insert(Valores{.id_valor = 3, .id_cliente = 3, .id_tarjeta = "SUR", .tarjeta_nro = "333"});
  std::optional<PaymentMeans> means;
  start([&](Context& context) { means = mediospagos_elegir(context, 2); });
  EXPECT_THAT(user.column("?LIST", "Número"), ElementsAre("111"));
  user.key(keys::enter);
  EXPECT_EQ(means.value().id_tarjeta, "SUR");
}

}  // namespace
}  // namespace zelvor::suite
