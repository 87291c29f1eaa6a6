/*
 * Checks prices, stock, code lookup, currency conversion and pending cheques by writing rows with
 * SQL and then calling the suite's functions with the fixture's context. The expected figures lean
 * on rows already in the test database: TOR-10 costs 100 pesos and a dollar is worth 1000.
 * Vouchers written by line() feed the stock figures, while the currency tests use the plain
 * ProgramTest fixture under another name. Changing those base rows changes many results here.
 */
#include "suite/data/products.h"

#include <gmock/gmock.h>

#include "runtime/concat.h"

#include "suite/data/cheques.h"
#include "suite/data/currencies.h"
#include "support/program/program_test.h"
#include "tables/cbtes.h"

namespace zelvor::testing {
namespace {

using namespace suite;

const Date day(2026, 5, 10);

class Products : public ProgramTest {
 protected:
  // Writes a voucher with a single line. Half the quantity goes to the balance, so a figure that
  // reads the balance can be told from one that reads the quantity. The warehouse fills both
  // warehouse columns.
  void line(const char* type, int state, Timestamp moment, const char* warehouse, const char* qa, Decimal quantity) {
    db.execute(
        "insert into cbtes (id_trans, id_tipo_cbte, id_estado_cbte, fecha, id_dep_fisico, id_dep_logico) "
        "values (?, ?, ?, ?, ?, ?)",
        ++last_id_, type, state, moment, warehouse, warehouse);
    db.execute(
        "insert into cbtes_items (id_trans, item, id_producto, flag_qa, cantidad, cantidad_saldo) "
        "values (?, 1, 'TOR-10', ?, ?, ?)",
        last_id_, qa, quantity, quantity / 2);
  }

 private:
  // Advanced by the voucher insert and reused by the line insert, so the voucher has to be written
  // first. The first call in a test writes voucher 1, the seventh voucher 7.
  int last_id_ = 0;
};

TEST_F(Products, PriceComesFromTheCustomersListThenTheVouchersThenTheProduct) {
  const char* insert =
      "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, bonificacion, "
      "id_moneda) values (?, 'TOR-10', ?, ?, ?)";
  db.execute(insert, 2, 80, 5, "PES");
  db.execute(insert, 3, 0, 7, "PES");
  db.execute(insert, 4, 0.25_d, 0, "DOL");
  // The second list of a pair is tried first. {2, 3} stops at list 3 although its price is 0, {2,
  // 9} falls back to list 2 because list 9 has no row, and {3, 0} goes on to the product's 100
  // because a zero price does not count there. List 4's 0.25 dollars make 250 pesos at 1000, and
  // list 2's 80 pesos make 0.08 dollars.
  const struct {
    PriceLists lists;
    const char* currency;
    Decimal precio;
    Decimal bonif;
  } cases[] = {
      {{2, 0}, "PES", 80, 5},  {{2, 3}, "PES", 0, 7},   {{3, 0}, "PES", 100, 0},    {{2, 9}, "", 80, 5},
      {{0, 0}, "PES", 100, 0}, {{4, 0}, "PES", 250, 0}, {{2, 0}, "DOL", 0.08_d, 5},
  };
  for (const auto& it : cases) {
    SCOPED_TRACE(&it - cases);
    const ListPrice price = produc_precio(context(), "TOR-10", it.lists, it.currency);
    EXPECT_EQ(price.precio, it.precio);
    EXPECT_EQ(price.bonif, it.bonif);
  }
  EXPECT_EQ(produc_precio(context(), "NADA", {2, 0}, "PES").precio, 0);
}

// Nineteen products, more than one statement asks for: each as it is asked for alone, 0 where the list has none.
TEST_F(Products, ListPricesOfManyProductsAreEachAsAskedForAlone) {
  std::set<std::string> products{"NADA"};
  std::map<std::string, Price> expected{{"NADA", 0}};
  for (int n = 1; n <= 18; ++n) {
    const std::string code = concat("LP-", n);
    db.execute("insert into productos (id_producto, descripcion_detallada) values (?, ?)", code, code);
    db.execute("insert into prod_listas_precios_items (id_lista_precio, id_producto, precio) values (2, ?, ?)", code,
               Decimal(n * 10) + 0.5_d);
    products.insert(code);
    expected[code] = Decimal(n * 10) + 0.5_d;
  }
  const std::map<std::string, Price> prices = list_prices(context(), 2, products);
  EXPECT_EQ(prices, expected);
  EXPECT_EQ(prices.at("LP-7"), 70.5_d);
  for (const auto& [code, price] : prices) EXPECT_EQ(produc_precio_lista(context(), 2, code), price) << code;
  // No price was written for these products in list 3, so they come back as 0, whereas an empty
  // set of products gives an empty map.
  for (const auto& [code, price] : list_prices(context(), 3, products)) EXPECT_EQ(price, 0) << code;
  EXPECT_TRUE(list_prices(context(), 2, {}).empty());
}

TEST_F(Products, StockCountsApprovedLinesOfLiveVouchersToTheEndOfTheDay) {
  EXPECT_EQ(produc_stock(context(), "TOR-10", day), 0);
  line("ING", Est_Cbte_Cumplido, {day - 3}, "CEN", "A", 100);
  line("ING", Est_Cbte_Cumplido, {day - 3}, "ROS", "A", 20);
  line("FAA", Est_Cbte_Pendiente, {day, Time(23, 59)}, "CEN", "A", 2.5_d);
  line("FAA", Est_Cbte_Anulado, {day}, "CEN", "A", 7);
  line("ING", Est_Cbte_Cumplido, {day}, "CEN", "P", 9);
  line("FAA", Est_Cbte_Pendiente, {day + 1}, "CEN", "A", 11);
  line("PED", Est_Cbte_Parcial, {day}, "CEN", "A", 8);
  line("PED", Est_Cbte_Pendiente, {day}, "CEN", "A", 6);
  line("PED", Est_Cbte_Suspendido, {day}, "CEN", "A", 50);

  // 100 + 20 - 2.5: the sale at 23:59 still counts. The voided 7, the 9 flagged P, the next day's
  // 11 and the orders (PED) stay out. An empty warehouse argument below means no restriction on
  // that column.
  EXPECT_EQ(produc_stock(context(), "TOR-10", day), 117.5_d);
  EXPECT_EQ(produc_stock_deposito(context(), "TOR-10", day, "CEN", ""), 97.5_d);
  EXPECT_EQ(produc_stock_deposito(context(), "TOR-10", day, "", "ROS"), 20);
  // Orders reserve their balance, not their quantity: 4 of the partial 8 and 3 of the pending 6,
  // with nothing for the suspended one. The extra argument leaves out voucher 7, the partial
  // order, so 3 remain.
  EXPECT_EQ(produc_stock_reserva_ped(context(), "TOR-10", day), 7);
  EXPECT_EQ(produc_stock_reserva_ped(context(), "TOR-10", day, 7), 3);
}

TEST_F(Products, CodeIsAnIdOrABarcodeAndIsNeverCutToFit) {
  // Gives a product a 14-digit id that begins with TOR-10's 13-digit barcode. The 15-digit code
  // below would become this id if it lost one digit and that barcode if it lost two, so a match
  // there would betray cutting.
  db.execute("update productos set id_producto = '20000000000159' where id_producto = 'MAN-01'");
  EXPECT_EQ(produc_buscarcod(context(), " MOT-05 "), "MOT-05");
  EXPECT_EQ(produc_buscarcod(context(), "2000000000015"), "TOR-10");
  for (const char* unknown : {"", "200000000001599", "2000000000039", "TOR%", "' or ''='"}) {
    EXPECT_EQ(produc_buscarcod(context(), unknown), std::nullopt) << unknown;
  }
  EXPECT_EQ(produc_buscarcod(context(), std::string(300, '9')), std::nullopt);
}

using Currencies = ProgramTest;

TEST_F(Currencies, ConversionUsesTheLatestQuotationUpToTheDate) {
  // Leaves only the two quotations written next. On the day 800 applies, since 900 starts a day
  // later, and 400 pesos make 0.5 dollars. Six days earlier there is no quotation yet, so the
  // currency's own 1000 applies and gives 0.4. Between equal currencies the amount stays at 400,
  // and a blank origin counts as pesos.
  db.execute("delete from valores_monedas_coti");
  db.execute("insert into valores_monedas_coti values ('DOL', ?, 800)", day - 5);
  db.execute("insert into valores_monedas_coti values ('DOL', ?, 900)", day + 1);
  const struct {
    const char* from;
    Decimal rate;
    Date date;
    const char* to;
    Decimal amount;
    Decimal applied;
  } cases[] = {
      {"DOL", 750, day, "DOL", 400, 750}, {"DOL", 750, day, "PES", 300000, 750},   {"PES", 1, day, "DOL", 0.5_d, 800},
      {"", 0, day, "DOL", 0.5_d, 800},    {"PES", 1, day - 6, "DOL", 0.4_d, 1000},
  };
  for (const auto& it : cases) {
    SCOPED_TRACE(&it - cases);
    const Conversion conversion = importe_convertir(context(), it.from, it.rate, it.date, it.to, 400);
    EXPECT_EQ(conversion.amount, it.amount);
    EXPECT_EQ(conversion.applied_rate, it.applied);
  }
}

TEST_F(Currencies, VoucherTakesItsTypesCurrencyOrKeepsItsOwn) {
  // Only FAE keeps a currency of its own; with the others blank, a voucher's currency stands, and
  // a blank one becomes pesos.
  db.execute("update cbtes_tipos set id_moneda = iif(id_tipo_cbte = 'FAE', 'DOL', '')");
  const auto loaded = [this](const char* type, const char* currency) {
    Cbtes cbt;
    cbt.id_tipo_cbte = type;
    cbt.id_moneda = currency;
    cbte_cargar_moneda(context(), cbt);
    return cbt.id_moneda + " " + cbt.cotizacion.to_string();
  };
  EXPECT_EQ(loaded("FAE", "PES"), "DOL 1000.0000");
  EXPECT_EQ(loaded("FAA", "DOL"), "DOL 1000.0000");
  EXPECT_EQ(loaded("FAA", ""), "PES 1.0000");
}

TEST_F(Currencies, TheNationalRateIsAlwaysOneAndAnyOtherMustBeAboveZero) {
  const struct {
    const char* currency;
    Decimal typed;
    Decimal kept;
  } kept[] = {
      {"PES", 5, 1}, {"PES", 0, 1}, {"PES", -2, 1}, {"", 5, 1}, {"DOL", 1000, 1000}, {"DOL", 0.0001_d, 0.0001_d},
  };
  for (const auto& c : kept) EXPECT_EQ(checked_rate(context(), c.currency, c.typed), c.kept) << c.currency << c.typed;
  for (const Decimal& refused : {Decimal(0), Decimal(-1)}) {
    EXPECT_THAT([&] { checked_rate(context(), "DOL", refused); },
                ::testing::ThrowsMessage<Error>("La cotización debe ser mayor que cero."));
  }

  // A wrong rate stored for the peso shows that its 1 does not come from the table.
  db.execute("update valores_monedas set cotizacion = 5 where id_moneda = 'PES'");
  EXPECT_EQ(current_rate(context(), "PES"), 1);
  EXPECT_EQ(current_rate(context(), ""), 1);
  EXPECT_EQ(current_rate(context(), "DOL"), 1000);
}

// Those of the value's customer, by the latest movement of each.
TEST_F(Currencies, ChequesPendingCreditGoByTheirLatestMovement) {
  db.execute("insert into cbtes (id_trans, id_cliente) values (1, 2)");
  const auto cheque = [this](int id, int state, int amount, int first_days, int latest_days) {
    db.execute(
        "insert into valores (id_valor, id_trans, id_cliente, id_tipo_val, id_estado_valor, importe_mn) "
        "values (?, 1, 2, 'CH3', ?, ?)",
        id, state, amount);
    const char* move = "insert into valores_mov (id_valor, renglon_nro, fecha_acreditacion) values (?, ?, ?)";
    db.execute(move, id, 1, today() + first_days);
    db.execute(move, id, 2, today() + latest_days);
  };
  // The amounts tell which cheques were counted: 120 would mean that the second went by its first
  // movement, and 103 that the one in portfolio was included.
  cheque(1, 9, 100, 5, 5);
  cheque(2, 9, 20, 5, 0);
  cheque(3, value_in_portfolio, 3, 5, 5);
  EXPECT_EQ(cliente_saldocheq_pendacred(context(), 2, "PES"), 100);
  EXPECT_EQ(cliente_saldocheq_pendacred(context(), 3, "PES"), 0);

  // The movements follow their value to another customer, those written before the change and after it.
  db.execute("update valores set id_cliente = 3 where id_valor = 1");
  // The insert names no customer, yet the movement must end up with customer 3 like the two before
  // it. Its date is still ahead, so the cheque stays pending.
  db.execute("insert into valores_mov (id_valor, renglon_nro, fecha_acreditacion) values (1, 3, ?)", today() + 9);
  EXPECT_EQ(cliente_saldocheq_pendacred(context(), 2, "PES"), 0);
  EXPECT_EQ(cliente_saldocheq_pendacred(context(), 3, "PES"), 100);
  EXPECT_EQ(db.rows("select distinct id_cliente from valores_mov where id_valor = 1"), (Rows{{"3"}}));
}

}  // namespace
}  // namespace zelvor::testing
