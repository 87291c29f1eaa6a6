#include <gmock/gmock.h>

#include "suite/data/tags.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/payment_means.h"
#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "suite/lookups/products.h"
#include "suite/lookups/prompts.h"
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

class EveryPickList : public testing::ProgramTest {
 protected:
  EveryPickList() : ProgramTest(testing::Contents::demonstration) {}

  template <class R, class... Parameters>
  void check(bool (*pick)(Context&, R&, Parameters...), std::decay_t<Parameters>... values) {
    if (!db.sql.exists<R>({})) db.sql.insert(R{});
    R record;
    start([&](Context& context) { pick(context, record, values...); });
    SCOPED_TRACE(user.title());
    for (const char* text : {"1", "1.5", "99999999999999999999999", "é", "%' or '"}) user.fill("?BUSCAR", text);
    EXPECT_THAT(user.rows("?LIST"), IsEmpty());
    user.fill("?BUSCAR", "");
    user.key(keys::down);
    user.key(keys::enter);
    ASSERT_EQ(response(), RequestCompleted);
    EXPECT_THAT(db.sql.select<R>(), ::testing::Contains(record));
  }
};

TEST_F(EveryPickList, TakesWhateverIsTypedAsDataAndAnswersAWholeRow) {
  db.sql.insert(ClientesSuc{.id_cliente = 4, .nro = 99});
  db.sql.insert(ProdFormulas{.id_producto = "TOR-10", .id_formula = "F1"});
  const auto check_each = [this](auto... picks) { (check(picks), ...); };
  check_each(clientes_elegir, ivas_elegir, campanas_elegir, prod_familias_elegir, prod_colores_elegir,
             prod_listas_precios_elegir, eventos_grupos_elegir, cbtes_estados_elegir, cbtes_cond_pago_elegir,
             cbtes_cond_zlvs_elegir, retenciones_tipos_elegir, valores_monedas_elegir, valores_tarjetas_cred_elegir,
             conceptos_elegir, cajas_periodos_elegirabierta, plan_ctas_ctas_cont_elegir, centro_costos_elegir,
             centro_costos_prorrateos_elegir, dep_fisico_elegir, dep_logico_elegir, empresas_sedes_sectores_elegir,
             tab_provincias_elegir, tab_puertos_elegir, vendedores_elegir, usuarios_elegir, proveedores_elegir,
             transporte_elegir);
  check(clientes_suc_elegir, 4);
  check(productos_elegir, {});
  check(prod_formulas_pack_elegir, "TOR-10", {});
  check(cbtes_tipos_elegirconfiltro, {});
  check(valores_elegirsoloconfiltro, {});
}

TEST_F(PickLists, OnlyAChosenBranchBecomesTheWorkingOne) {
  for (const ui::Key last : {keys::escape, keys::enter}) {
    start(suc_elegir_global);
    EXPECT_EQ(user.selected("?LIST", "Código"), "1");
    user.fill("?BUSCAR", "2");
    user.key(last);
    EXPECT_EQ(context().glo.id_sucursal.get(), last == keys::enter ? 2 : 1);
  }
}

TEST_F(PickLists, ACardNumberIsAnsweredOnlyWhenAccepted) {
  std::optional<std::string> number;
  for (const ui::Key last : {keys::escape, keys::enter}) {
    start([&](Context& context) { number = tarjeta_nro_editar(context, "4111"); });
    EXPECT_EQ(user.shown("?LOC:TARJETA_NRO"), "4111");
    user.fill("?LOC:TARJETA_NRO", " 4509953566233704");
    user.key(last);
    EXPECT_EQ(number.value_or("none"), last == keys::enter ? "4509953566233704" : "none");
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

TEST_F(PickLists, ATaxIdFindsItsCustomerTypedWithOrWithoutItsDashes) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"30-79200013-0", {"3"}}, {"30792000130", {"3"}}, {"30 79200013 0", {"3"}}, {"30-7920", {"3", "2"}},
      {"27-79200024-5", {"4"}}, {"30-79200013-9", {}},  {"norte", {"3"}},         {"-", {}}};
  Clientes cli;
  start([&](Context& context) { clientes_elegir(context, cli); });
  for (const auto& [typed, codes] : cases) {
    user.fill("?BUSCAR", typed);
    EXPECT_THAT(user.column("?LIST", "Código"), ::testing::ElementsAreArray(codes)) << typed;
  }
  user.fill("?BUSCAR", "30-79200013-0");
  user.key(keys::enter);
  EXPECT_EQ(cli.id_cliente, 3);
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
