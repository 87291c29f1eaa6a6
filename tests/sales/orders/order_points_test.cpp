#include "order_form_fixture.h"

#include <atomic>

#include "runtime/concat.h"
#include "suite/sales_services/customer_points.h"

namespace zelvor::testing {
namespace {

// The company spends points with one product for each VAT code; Ferretería del Sur earned some on its invoices.
class OrderPoints : public OrderFormTest {
 protected:
  OrderPoints() {
    for (const auto& [product, vat] : {std::pair{"PTS-21", "21"}, std::pair{"PTS-105", "105"}}) {
      db.execute(
          "insert into productos (id_producto, descripcion_detallada, descripcion_resumida, id_iva, activo, tipo,"
          " id_unidad_medida, id_moneda, flag_calc_importe) values (?, ?, 'Descuento por puntos', ?, 1, 'S', 'UN',"
          " 'PES', 'C')",
          product, concat("Puntos al ", vat), vat);
    }
    db.set_parameter("Gen_Prod_Bonif", "PTS-21");
    db.set_parameter("Gen_Prod_Bonif_T2", "PTS-105");
  }

  // A voucher of that type for the customer whose one line earned those miles.
  int earned(std::string_view type, int miles, int id_cliente = 2) {
    const int id = store({.id_tipo_cbte = type, .comprobante_nro = newest_voucher() + 1}, {{"TOR-10", 1, 100}});
    db.execute("update cbtes set id_cliente = ? where id_trans = ?", id_cliente, id);
    db.execute("update cbtes_items set millas = ? where id_trans = ?", miles, id);
    return id;
  }

  Decimal points(int id_cliente = 2, Date on = today()) {
    Decimal answer;
    start([&](suite::Context& context) { answer = suite::clientes_ptos_millas_calcular(context, id_cliente, on); });
    return answer;
  }
};

TEST_F(OrderPoints, InvoicesEarnTheirMilesCreditNotesTakeThemBackAndPointsLinesSpendThem) {
  earned("FAA", 500);
  earned("NCA", 100);
  const int voided = earned("FAA", 1000);
  db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Anulado, voided);
  earned("PED", 1000);  // an order earns nothing until it is invoiced
  earned("FAA", 700, 3);
  const int later = earned("FAA", 50);
  db.execute("update cbtes set fecha = ? where id_trans = ?", today() + 2, later);
  // 150 pesos of points taken off a dollar invoice at 10: 15 dollars.
  const int spent = store({.id_tipo_cbte = "FAA", .comprobante_nro = 900, .id_moneda = "DOL", .cotizacion = 10},
                          {{"PTS-21", 1, Decimal(-15) / Decimal(121) * 100}});
  db.execute("update cbtes_items set imp_final = -15 where id_trans = ?", spent);

  EXPECT_EQ(points(), 250);
  EXPECT_EQ(points(2, today() + 2), 300);
  EXPECT_EQ(points(3), 700);
  earned("NCA", 5000);
  EXPECT_EQ(points(), 0);  // owing points is having none to spend
}

TEST_F(OrderPoints, TheDiscountTakesATenthOfTheTotalAsOneLineOfThePointsProductOnce) {
  earned("FAA", 300);
  begin();
  add_line("TOR-10", 10);
  add_line("MOT-05", 2);
  user.tab("&Forma de Pago");
  EXPECT_EQ(user.shown("?LOC:PTOS_ACUMULADOS"), "300");
  user.press("?GENERARDESC");
  user.press("?GENERARDESC");
  const int id = save();

  // A tenth of 1,210 + 2,210 is more than the customer's 300 points. The largest line is at 10.5 %.
  EXPECT_EQ(
      db.rows("select id_producto, descripcion_producto, cantidad, porc_iva, precio, imp_gravado, imp_iva,"
              " imp_final from cbtes_items where id_trans = ? and item > 2",
              id),
      (Rows{{"PTS-105", "Descuento por puntos", "1.0000", "10.50", "-271.49321", "-271.49", "-28.51", "-300.00"}}));
  EXPECT_EQ(header(id, "imp_total, porc_bonificacion"), (Texts{"3120.00", "0.00"}));
}

// What the button proposes, the save must accept.
TEST_F(OrderPoints, TheTenthIsOfWholePointsAndLeavesThePerceptionsOut) {
  struct Case {
    std::string customer;
    std::vector<std::pair<std::string, int>> goods;
    Rows points_line;
  };
  const std::vector<Case> cases{
      {"Ferretería del Sur", {{"TOR-10", 5}, {"MAN-01", 1}}, {{"PTS-21", "-65.00"}}},  // a tenth of 655 is 65.50
      {"Corralón Norte", {{"TOR-10", 12}}, {{"PTS-21", "-145.00"}}},                   // 1,452 and a perception of 36
  };
  earned("FAA", 1000);
  earned("FAA", 1000, 3);
  for (const Case& each : cases) {
    begin(each.customer);
    for (const auto& [product, quantity] : each.goods) add_line(product, quantity);
    user.tab("&Forma de Pago");
    user.press("?GENERARDESC");
    const int id = save();
    EXPECT_EQ(db.rows("select id_producto, imp_final from cbtes_items where id_trans = ? and item > ?", id,
                      each.goods.size()),
              each.points_line)
        << each.customer;
  }
}

// They are summed over the customer's whole history, so not while the clerk only picks a customer.
TEST_F(OrderPoints, TheCustomersPointsAreSummedOnlyOnceTheClerkWorksWithThem) {
  earned("FAA", 300);
  earned("FAA", 700, 3);
  std::atomic<int> sums = 0;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    if (timing.statement.find("compromete_factura * case") != std::string_view::npos) ++sums;
  });
  for (const auto& [customer, shown] : {std::pair{"Ferretería del Sur", "300"}, std::pair{"Corralón Norte", "700"}}) {
    begin(customer);
    add_line("TOR-10", 1);
    EXPECT_EQ(sums, 0) << customer;
    user.tab("&Forma de Pago");
    EXPECT_EQ(user.shown("?LOC:PTOS_ACUMULADOS"), shown) << customer;
    user.tab("&Vendedores");
    user.tab("&Forma de Pago");
    EXPECT_EQ(sums, 1) << customer;
    abandon();
    sums = 0;
  }
  db.time_statements(nullptr);
}

TEST_F(OrderPoints, TheClerkCannotTakeMoreThanTheCustomerHasNorAnyFromTheOccasionalCustomer) {
  earned("FAA", 40);
  begin();
  add_line("TOR-10", 10);
  user.tab("&Forma de Pago");
  user.type("?LOC:PTOS_A_DESCONTAR", "90");
  EXPECT_EQ(user.answer(), "No se pueden descontar mas puntos de los acumulados");
  EXPECT_EQ(user.shown("?LOC:PTOS_A_DESCONTAR"), "40");
  abandon();

  begin("Consumidor Final");
  add_line("TOR-10", 1);
  user.tab("&Forma de Pago");
  user.press("?GENERARDESC");
  EXPECT_EQ(user.answer(), "No se pueden descontar puntos al cliente 1 o Varios");
}

TEST_F(OrderPoints, NoLineIsAddedWithoutAPointsProductOfTheLargestLinesCode) {
  earned("FAA", 300);
  begin();
  add_line("MAN-01", 10);  // exempt: the company has no points product for it
  user.tab("&Forma de Pago");
  user.press("?GENERARDESC");
  EXPECT_FALSE(user.has_message());
  const int id = save();
  EXPECT_EQ(db.rows("select count(*) from cbtes_items where id_trans = ?", id), (Rows{{"1"}}));
}

}  // namespace
}  // namespace zelvor::testing
