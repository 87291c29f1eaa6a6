#include "order_form_fixture.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/parameters.h"
#include "suite/data/tags.h"
#include "suite/sales_services/customer_points.h"
#include "support/audit/audit.h"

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

  // What the payment tab of a new order of Ferretería del Sur offers.
  std::string offered() {
    begin();
    add_line("TOR-10", 1);
    user.tab("&Forma de Pago");
    std::string shown = user.shown("?LOC:PTOS_ACUMULADOS");
    abandon();
    return shown;
  }

  // An order of 50 torches for Ferretería del Sur, 6,050 in all, whose clerk asks for the points discount after the
  // tab offered what it shows.
  int order_with_points(const std::string& shown) {
    begin();
    add_line("TOR-10", 50);
    user.tab("&Forma de Pago");
    EXPECT_EQ(user.shown("?LOC:PTOS_ACUMULADOS"), shown);
    user.press("?GENERARDESC");
    return save();
  }

  Rows points_lines(int id_trans) {
    return db.rows("select imp_final from cbtes_items where id_trans = ? and id_producto like 'PTS%'", id_trans);
  }

  int invoiced(int order) {
    suite::tagged_vouchers(context()).clear();
    suite::tagged_vouchers(context()).tag(order);
    open_form(suite::InsertRecord, 0, suite::e_Ped_Facturar);
    user.pick("FAA");
    return save();
  }

  Decimal points(int id_cliente = 2, Date on = today()) {
    Decimal answer;
    start([&](suite::Context& context) { answer = suite::clientes_ptos_millas_calcular(context, id_cliente, on); });
    return answer;
  }
};

// Each change below, made in turn, moves the points by what it brings; the kept sums answer as the lines themselves,
// summed over the customer's whole history, do (the reference), on the day and on a later one.
TEST_F(OrderPoints, TheKeptPointsFollowEveryChangeOfAVoucherOrItsLinesAsTheLinesSumUp) {
  std::pair<std::string, std::string> spending{"PTS-21", "PTS-105"};
  const auto recounted = [&](int id_cliente, Date on) {
    // A points line of an order, a delivery note or a billing order spends what it has open.
    const Decimal sum = db.sql.value<Decimal>(
        "select sum(t.compromete_factura * case when i.id_producto in (?, ?)"
        " then i.imp_final * c.cotizacion else i.millas end"
        " + iif(i.id_producto in (?, ?) and t.compromete_factura = 0 and (t.compromete_pedido = 1"
        " or t.compromete_remitos = 1 or t.compromete_orden_facturacion = 1) and i.cantidad_saldo > 0,"
        " i.imp_final * c.cotizacion * minvalue(i.cantidad_saldo / i.cantidad, 1), 0)) from cbtes c"
        " join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte join cbtes_items i on i.id_trans = c.id_trans"
        " where c.id_cliente = ? and c.id_estado_cbte not in (0, 3) and c.fecha < ?",
        spending.first, spending.second, spending.first, spending.second, id_cliente, on + 1);
    return std::max(Decimal(0), sum.truncated());
  };
  int invoice = 0;
  int dollars = 0;
  int fresh = 0;
  int later = 0;
  int ordered = 0;
  int note = 0;
  // A voucher of that type whose one line of the points product takes that amount off, wholly open.
  const auto promising = [&](std::string_view type, int amount, int quantity = 1) {
    const int id = store({.id_tipo_cbte = type, .comprobante_nro = newest_voucher() + 1, .cotizacion = 1},
                         {{spending.first, quantity, 1}});
    db.execute("update cbtes_items set imp_final = ?, millas = 0 where id_trans = ?", amount, id);
    return id;
  };
  const auto open_quantity = [&](int id_trans, int open) {
    db.execute("update cbtes_items set cantidad_saldo = ? where id_trans = ?", open, id_trans);
  };
  struct Step {
    std::string what;
    std::function<void()> change;
    int of_2;        // Ferretería del Sur's points today
    int of_3;        // Corralón Norte's
    int of_2_later;  // Ferretería del Sur's in three days
  };
  const std::vector<Step> steps{
      {"an invoice earns its miles", [&] { invoice = earned("FAA", 500); }, 500, 0, 500},
      {"a credit note takes its miles back", [&] { earned("NCA", 100); }, 400, 0, 400},
      {"an order earns nothing", [&] { earned("PED", 1000); }, 400, 0, 400},
      // 15 dollars of points at 10 spend 150 points.
      {"a points line on a dollar invoice spends its national amount",
       [&] {
         dollars = store({.id_tipo_cbte = "FAA", .comprobante_nro = 900, .id_moneda = "DOL", .cotizacion = 10},
                         {{"PTS-21", 1, Decimal(-15) / Decimal(121) * 100}});
         db.execute("update cbtes_items set imp_final = -15, millas = 0 where id_trans = ?", dollars);
       },
       250, 0, 250},
      {"its rate changes to 12", [&] { db.execute("update cbtes set cotizacion = 12 where id_trans = ?", dollars); },
       220, 0, 220},
      {"a voucher not yet stored counts for nothing",
       [&] {
         fresh = earned("FAA", 1000);
         db.execute("update cbtes set id_estado_cbte = 0 where id_trans = ?", fresh);
       },
       220, 0, 220},
      {"and all once stored", [&] { db.execute("update cbtes set id_estado_cbte = 1 where id_trans = ?", fresh); },
       1220, 0, 1220},
      {"nor once voided", [&] { db.execute("update cbtes set id_estado_cbte = 3 where id_trans = ?", fresh); }, 220, 0,
       220},
      {"an invoice dated in two days counts from then",
       [&] {
         later = earned("FAA", 50);
         db.execute("update cbtes set fecha = ? where id_trans = ?", today() + 2, later);
       },
       220, 0, 270},
      {"a line's miles change", [&] { db.execute("update cbtes_items set millas = 450 where id_trans = ?", invoice); },
       170, 0, 220},
      {"a second line is added and the first taken away",
       [&] {
         db.execute(
             "insert into cbtes_items (id_trans, item, id_producto, cantidad, imp_final, millas)"
             " values (?, 2, 'MOT-05', 1, 10, 30)",
             invoice);
         db.execute("delete from cbtes_items where id_trans = ? and item = 1", invoice);
       },
       -250, 0, -200},
      {"the invoice goes to another customer",
       [&] { db.execute("update cbtes set id_cliente = 3 where id_trans = ?", invoice); }, -280, 30, -230},
      {"credit notes stop taking points back",
       [&] { db.execute("update cbtes_tipos set compromete_factura = 0 where id_tipo_cbte = 'NCA'"); }, -180, 30, -130},
      {"the credit note becomes an invoice",
       [&] { db.execute("update cbtes set id_tipo_cbte = 'FAA' where id_cliente = 2 and id_tipo_cbte = 'NCA'"); }, -80,
       30, -30},
      {"the second points product is the dollar line's",
       [&] {
         db.set_parameter("Gen_Prod_Bonif", "PTS-105");
         db.set_parameter("Gen_Prod_Bonif_T2", "PTS-21");
         spending = {"PTS-105", "PTS-21"};
         suite::reload_parameters(application());
       },
       -80, 30, -30},
      {"the dollar line is of no points product any more",
       [&] {
         db.set_parameter("Gen_Prod_Bonif_T2", "");
         spending.second = "";
         suite::reload_parameters(application());
       },
       100, 30, 150},
      {"a voucher is deleted with its lines",
       [&] {
         db.execute("delete from cbtes_items where id_trans = ?", later);
         db.execute("delete from cbtes where id_trans = ?", later);
         db.execute("delete from transacciones where id_trans = ?", later);
       },
       100, 30, 100},
      // Orders, delivery notes and billing orders earn nothing, but their points lines have promised what they take
      // off: they spend what they have open until it is handed over or they are voided.
      {"an order's points line promises what it takes off", [&] { ordered = promising("PED", -40, 2); }, 60, 30, 60},
      {"half of it goes to a delivery note, which promises it in turn",
       [&] {
         open_quantity(ordered, 1);
         note = promising("REM", -20);
       },
       60, 30, 60},
      {"the note is invoiced",
       [&] {
         open_quantity(note, 0);
         promising("FAA", -20);
       },
       60, 30, 60},
      {"a billing order promises too", [&] { promising("OFA", -10); }, 50, 30, 50},
      {"a quote promises nothing", [&] { promising("PRE", -10); }, 50, 30, 50},
      {"an order dated in two days promises from then",
       [&] {
         const int id = promising("PED", -5);
         db.execute("update cbtes set fecha = ? where id_trans = ?", today() + 2, id);
       },
       50, 30, 45},
      {"the first order is voided",
       [&] { db.execute("update cbtes set id_estado_cbte = 3 where id_trans = ?", ordered); }, 70, 30, 65},
  };
  for (const Step& step : steps) {
    step.change();
    // Negative figures are the sums; a customer who owes points has none to spend.
    const int expected_2 = std::max(step.of_2, 0);
    const int expected_2_later = std::max(step.of_2_later, 0);
    EXPECT_EQ(points(2), expected_2) << step.what;
    EXPECT_EQ(points(3), step.of_3) << step.what;
    EXPECT_EQ(points(2, today() + 3), expected_2_later) << step.what;
    EXPECT_EQ(recounted(2, today()), expected_2) << step.what;
    EXPECT_EQ(recounted(3, today()), step.of_3) << step.what;
    EXPECT_EQ(recounted(2, today() + 3), expected_2_later) << step.what;
  }
}

// What the points read does not grow with the customer's history: a customer of one invoice and one of seventy read
// as many rows, once each one's sums are folded (seventy invoices leave more deltas of the miles than the read leaves
// unfolded).
TEST_F(OrderPoints, ThePointsReadAsManyRowsWhateverTheCustomersHistory) {
  earned("FAA", 10);
  for (int i = 0; i < 70; ++i) earned("FAA", 10, 3);
  const auto read_for = [&](int id_cliente, int expected) {
    EXPECT_EQ(points(id_cliente), expected);  // which folds what the saves left
    std::int64_t read = 0;
    start([&](suite::Context& context) {
      const std::int64_t before = db.rows_read_by(context.sql);
      EXPECT_EQ(suite::clientes_ptos_millas_calcular(context, id_cliente, today()), expected);
      read = db.rows_read_by(context.sql) - before;
    });
    return read;
  };
  const std::int64_t of_one = read_for(2, 10);
  EXPECT_GT(of_one, 0);
  EXPECT_EQ(read_for(3, 700), of_one);
}

// What the kept points read as a line is written does not grow with its voucher's lines: adding, changing or taking
// away a line reads as many rows in a voucher of one line as in one of eighty, and the points stay right.
TEST_F(OrderPoints, WritingALineReadsAsManyRowsWhateverTheLinesOfItsVoucher) {
  const int short_one = earned("FAA", 10);
  const int long_one = earned("FAA", 10);
  for (int item = 2; item <= 80; ++item) {
    db.execute(
        "insert into cbtes_items (id_trans, item, id_producto, cantidad, imp_final, millas)"
        " values (?, ?, 'MOT-05', 1, 10, 1)",
        long_one, item);
  }
  db::Sql writer(db.connector(), db::Dialect(db::Engine::firebird));
  const auto read_by = [&](std::string_view statement, int id_trans) {
    const std::int64_t before = db.rows_read_by(writer);
    writer.execute(statement, id_trans);
    return db.rows_read_by(writer) - before;
  };
  for (const auto& [what, statement] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"a line added",
            "insert into cbtes_items (id_trans, item, id_producto, cantidad, imp_final, millas)"
            " values (?, 200, 'MOT-05', 1, 10, 5)"},
           {"its miles changed", "update cbtes_items set millas = 7 where id_trans = ? and item = 200"},
           {"it taken away", "delete from cbtes_items where id_trans = ? and item = 200"},
       }) {
    const std::int64_t in_short = read_by(statement, short_one);
    EXPECT_GT(in_short, 0) << what;
    EXPECT_EQ(read_by(statement, long_one), in_short) << what;
  }
  EXPECT_EQ(points(), 10 + 10 + 79);
}

// Deltas gather as the lines are written; once there are many, reading the points folds them, and the answer stays.
TEST_F(OrderPoints, ManyDeltasAreFoldedWhenThePointsAreRead) {
  // Each change of the miles, in a transaction of its own, writes a delta of them.
  const int invoice = earned("FAA", 1);
  for (int miles = 2; miles <= 70; ++miles) {
    db.execute("update cbtes_items set millas = ? where id_trans = ?", miles, invoice);
  }
  const auto deltas = [&] {
    return db.sql.value<int>("select count(*) from ptos_sumas where id_cliente = 2 and plegado is null");
  };
  EXPECT_GE(deltas(), 64);
  EXPECT_EQ(points(), 70);
  EXPECT_EQ(deltas(), 0);
  // The miles of the customer's invoices, and what the lines of their one product bring.
  EXPECT_EQ(db.sql.value<int>("select count(*) from ptos_sumas where id_cliente = 2"), 2);
  EXPECT_EQ(points(), 70);
}

// A transaction keeps one delta for each key of the sums that it changes. A voucher saved in one, of two lines of
// one product, one of another and one of none, writes one delta of the customer's miles and one of each product;
// handing the lines over in another, before and after of each line added up, one of each product; and the sums stay
// those of the lines.
TEST_F(OrderPoints, ATransactionWritesOneDeltaForEachKeyThatItChanges) {
  const int before = db.sql.value<int>("select coalesce(max(id), 0) from ptos_sumas");
  const auto deltas_since = [&](int id) {
    return db.rows("select id_producto, millas, nacional, abierto from ptos_sumas where id > ? order by id_producto",
                   id);
  };
  const auto brought = [&](int id_trans, std::string_view what) {
    return db.rows(concat("select id_producto, ", what,
                          " from ptos_de_lineas where id_trans = ? and id_producto <> ''"
                          " group by id_producto union all select '', sum(millas), 0, 0 from ptos_de_lineas"
                          " where id_trans = ? order by 1"),
                   id_trans, id_trans);
  };
  int id_trans = 0;
  {
    db::Transaction transaction(db.sql);
    id_trans = store({.id_tipo_cbte = "FAA", .comprobante_nro = newest_voucher() + 1, .cotizacion = 1},
                     {{"TOR-10", 2, 100}, {"MOT-05", 1, 10}, {"TOR-10", 3, 100}});
    db.execute("update cbtes_items set millas = item * 10 where id_trans = ?", id_trans);
    db.execute(
        "insert into cbtes_items (id_trans, item, id_producto, cantidad, imp_final, millas)"
        " values (?, 4, '', 1, 10, 7)",
        id_trans);
    transaction.commit();
  }
  const Rows saved = deltas_since(before);
  EXPECT_EQ(saved.size(), 3);
  EXPECT_EQ(saved, brought(id_trans, "sum(millas), sum(nacional), sum(abierto)"));

  const int after_save = db.sql.value<int>("select max(id) from ptos_sumas");
  {
    db::Transaction transaction(db.sql);
    db.execute("update cbtes_items set cantidad_saldo = 0 where id_trans = ? and id_producto <> ''", id_trans);
    transaction.commit();
  }
  // What each product had open, taken away.
  EXPECT_EQ(deltas_since(after_save), (Rows{{"MOT-05", "0", "0.000000", concat("-", saved[1][3])},
                                            {"TOR-10", "0", "0.000000", concat("-", saved[2][3])}}));
  EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
  EXPECT_EQ(points(), 10 + 20 + 30 + 7);
}

// An order's points line has promised its points: a second order is not offered them again, neither while the first
// is open nor once it is invoiced, so that the invoices spend no more than the customer earned; a void gives them back.
TEST_F(OrderPoints, AnOpenOrderHasSpentItsPointsAndItsInvoiceSpendsThemOnce) {
  earned("FAA", 500);
  EXPECT_EQ(offered(), "500");
  const int first = order_with_points("500");
  EXPECT_EQ(points_lines(first), (Rows{{"-500.00"}}));
  const int second = order_with_points("0");
  EXPECT_EQ(points_lines(second), Rows{});

  const int invoice = invoiced(first);
  EXPECT_EQ(points_lines(invoice), (Rows{{"-500.00"}}));
  EXPECT_EQ(open_of(first), "0.0000 0.0000");
  EXPECT_EQ(offered(), "0");
  invoiced(second);
  // The invoices spent the 500 points that the customer earned, and no more.
  EXPECT_EQ(db.sql.value<Decimal>("select sum(i.imp_final) from cbtes_items i join cbtes c on c.id_trans = i.id_trans"
                                  " where c.id_tipo_cbte = 'FAA' and i.id_producto like 'PTS%'"),
            -500);
  EXPECT_EQ(offered(), "0");
}

TEST_F(OrderPoints, AVoidedOrderGivesBackThePointsThatItPromised) {
  earned("FAA", 500);
  const int first = order_with_points("500");
  order_with_points("0");
  start([&](suite::Context& context) { sales::void_voucher(context, first); });
  EXPECT_EQ(offered(), "500");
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

// They are read only once the clerk works with them, not while the clerk only picks a customer.
TEST_F(OrderPoints, TheCustomersPointsAreSummedOnlyOnceTheClerkWorksWithThem) {
  earned("FAA", 300);
  earned("FAA", 700, 3);
  std::atomic<int> sums = 0;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    if (timing.statement.find("from ptos_sumas") != std::string_view::npos) ++sums;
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
