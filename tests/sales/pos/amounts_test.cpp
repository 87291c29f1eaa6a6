// What a counter sale stores: its amounts, its perceptions and taxes, and the entry that books them.

#include <gmock/gmock.h>

#include "counter_test.h"
#include "runtime/picture.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using testing::Rows;

// Corralón Norte buys on account, on "Factura A", with the 2.5 % of his perception.
class CounterAmounts : public testing::CounterTest {
 protected:
  CounterAmounts() {
    db.set_parameter("ID_Cliente_POS", 0);
    db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
    db.execute("update clientes_reten set porc = 2.5 where id_cliente = 3");
  }

  void add_priced_product(std::string_view code, std::string_view price) {
    add_product(code, code, 0);
    db.execute("update productos set precio_gravado = ? where id_producto = ?", *Decimal::parse(price), code);
    db.execute(
        "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda) "
        "values (1, ?, ?, 'PES')",
        code, *Decimal::parse(price));
  }

  void sell(std::string_view quantity, std::string_view code) {
    user.type("?LOC:CODBARRA_CANTIDAD", quantity);
    user.scan(code);
  }
};

// An internal tax is charged on top of the sale as every other row of its perceptions, and the entry books it on
// its own account: the entry balances with no line of the balancing account.
TEST_F(CounterAmounts, InternalTaxesAreChargedInTheTotalAndBookedOnTheirAccount) {
  db.execute(
      "insert into cbtes_reten_tipos (id_tipo_reten, descripcion, tipo_imp, id_cta_contable) "
      "values ('INT', 'Impuestos internos', 'I', 2103)");
  db.execute("insert into imp_internos (id_imp_internos, porc, id_tipo_reten) values ('BEB', 8, 'INT')");
  add_priced_product("CER-01", "2512.40");
  add_priced_product("BEB-01", "870.25");
  db.execute("update productos set id_imp_internos = 'BEB' where id_producto = 'BEB-01'");
  open_on_account("Corralón Norte");
  sell("4", "CER-01");
  sell("6", "BEB-01");
  EXPECT_EQ(user.shown("?CBT:IMP_PERCEP"), "799,50");
  EXPECT_EQ(total(), "19.277,53");
  user.press("?OK");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "imp_gravado, imp_iva, imp_percep, imp_total, saldo"),
              ElementsAre("15271.10", "3206.93", "799.50", "19277.53", "19277.53"));
  EXPECT_EQ(db.rows("select id_tipo_reten, importe from cbtes_reten where id_trans = ? order by 1", id),
            (Rows{{"IIBB", "381.78"}, {"INT", "417.72"}}));
  EXPECT_EQ(db.rows("select alias, debe, haber from cbtes_ctas_contables where id_trans = ? order by item", id),
            (Rows{{"1201", "19277.53", "0.00"},
                  {"2101", "0.00", "3206.93"},
                  {"4101", "0.00", "15271.10"},
                  {"2102", "0.00", "381.78"},
                  {"2103", "0.00", "417.72"}}));
}

// Products of one internal tax are taxed together, on the sum of their net amounts.
TEST_F(CounterAmounts, ProductsOfOneInternalTaxGiveOneRow) {
  db.execute(
      "insert into cbtes_reten_tipos (id_tipo_reten, descripcion, tipo_imp, id_cta_contable) "
      "values ('INT', 'Impuestos internos', 'I', 2103)");
  db.execute("insert into imp_internos (id_imp_internos, porc, id_tipo_reten) values ('BEB', 8, 'INT')");
  add_priced_product("BEB-01", "870.25");
  add_priced_product("BEB-02", "500");
  db.execute("update productos set id_imp_internos = 'BEB' where id_producto like 'BEB-%'");
  open_on_account("Corralón Norte");
  sell("2", "BEB-01");
  sell("1", "BEB-02");
  user.press("?OK");
  EXPECT_EQ(db.rows("select id_tipo_reten, importe from cbtes_reten where id_trans = ? order by 1", newest_voucher()),
            (Rows{{"IIBB", "56.01"}, {"INT", "179.24"}}));
}

}  // namespace
}  // namespace zelvor::sales

namespace zelvor::sales {
namespace {

using testing::Rows;

constexpr std::string_view line_limit = "Ha llegado al límite máximo de lineas en el comprobante.";

// "Factura B" and "Factura A" allow two lines.
class CounterLineLimit : public testing::CounterTest {
 protected:
  CounterLineLimit() { db.execute("update cbtes_tipos set cant_max_lineas = 2 where id_tipo_cbte in ('FAA', 'FAB')"); }
};

// Scanning is never stopped, and says nothing of the limit; every line added by hand or by button beyond it is.
TEST_F(CounterLineLimit, EveryLineBeyondTheMaximumIsRefused) {
  open_sale();
  const std::string sale = user.title();
  user.scan("TOR-10");
  user.scan("MOT-05");
  user.tab("&2) Detalle");
  for (int press = 0; press < 2; ++press) {
    user.press("?AGREGAR");
    EXPECT_EQ(user.answer(), line_limit) << press;
    EXPECT_EQ(user.title(), sale) << press;
  }
  user.tab("&Venta Rápida");
  for (int press = 0; press < 2; ++press) {
    user.press("?BPOS:1");
    EXPECT_EQ(user.answer(), line_limit) << press;
  }
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto"}), (Rows{{"TOR-10"}, {"MOT-05"}}));
  user.scan("MAN-01");
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto"}).size(), 3U);
}

// A line with a lot prints on two, except on a voucher of letter "B"; the quick-sale buttons count rows.
TEST_F(CounterLineLimit, ALineWithALotCountsTwiceUnlessTheLetterIsB) {
  const struct {
    const char* type;
    bool refused;
  } cases[] = {{"FAA", true}, {"FAB", false}};
  for (const auto& [type, refused] : cases) {
    restart();
    db.set_parameter("CBTE_FACT_RAPIDA", type);
    db.set_parameter("ID_Cliente_POS", 2);
    open_sale();
    const std::string sale = user.title();
    user.scan("TOR-10");
    user.tab("&2) Detalle");
    user.edit_cell("?ITEMS", 0, "Lote", "L-7");
    user.press("?AGREGAR");
    if (refused) {
      EXPECT_EQ(user.answer(), line_limit) << type;
      EXPECT_EQ(user.title(), sale) << type;
    } else {
      EXPECT_NE(user.title(), sale) << type;
      user.press("?CANCEL");
    }
    user.tab("&Venta Rápida");
    user.press("?BPOS:1");
    EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto"}).size(), 2U) << type;
    user.close();
    while (user.has_message()) user.answer();
  }
}

}  // namespace
}  // namespace zelvor::sales

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using testing::Rows;

class CounterSaleRows : public testing::CounterTest {};

TEST_F(CounterSaleRows, ALineDiscountedOnTheDetailKeepsItsDiscountedPriceAndAmounts) {
  add_product("DIEZ", "Diez", 10);
  db.execute(
      "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda) "
      "values (1, 'DIEZ', 10, 'PES')");
  open_sale();
  user.type("?LOC:CODBARRA_CANTIDAD", "3");
  user.scan("DIEZ");
  user.tab("&2) Detalle");
  user.edit_cell("?ITEMS", 0, "Bonif", "10");
  EXPECT_EQ(total(), "32,67");
  pay_in_cash();
  EXPECT_EQ(db.rows("select precio_grav, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ?",
                    newest_voucher()),
            (Rows{{"9.00000", "27.00", "5.67", "32.67"}}));
}

// Miles are whole: by the unit sold, or else a share of the line's final amount.
TEST_F(CounterSaleRows, ALineEarnsWholeMilesByUnitOrByItsFinalAmount) {
  const struct {
    int per_unit;
    int percent;
    const char* price;
    const char* quantity;
    const char* miles;
  } cases[] = {{5, 0, "100", "2.5", "12"}, {0, 10, "82.64", "1", "9"}};
  add_product("MIL", "Millas", 0);
  db.execute(
      "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda) "
      "values (1, 'MIL', 0, 'PES')");
  for (const auto& [per_unit, percent, price, quantity, miles] : cases) {
    restart();
    db.execute("update productos set millas = ?, porc_millas = ?, precio_gravado = ? where id_producto = 'MIL'",
               per_unit, percent, *Decimal::parse(price));
    db.execute("update prod_listas_precios_items set precio = ? where id_producto = 'MIL'", *Decimal::parse(price));
    open_sale();
    user.scan("MIL");
    user.tab("&2) Detalle");
    user.edit_cell("?ITEMS", 0, "Cantidad", quantity);
    pay_in_cash();
    EXPECT_EQ(db.rows("select millas from cbtes_items where id_trans = ?", newest_voucher()), (Rows{{miles}}))
        << per_unit << " " << percent;
  }
}

// The total is shared out evenly, the first instalment taking what the cents leave over; a credit note's are negative.
TEST_F(CounterSaleRows, InstalmentsShareTheTotalAndFallDueEveryThirtyDays) {
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  const struct {
    const char* type;
    const char* first;
    const char* other;
  } cases[] = {{"FAA", "40.34", "40.33"}, {"NCA", "-40.34", "-40.33"}};
  for (const auto& [type, first, other] : cases) {
    restart();
    open_sale();
    user.pick("Ferretería del Sur");
    user.tab("&1) Cabecera");
    user.type("?CBT:ID_COND_PAGO", "2");
    if (std::string_view(type) != "FAA") {
      user.press("?ELEGIRTIPOCBTE");
      user.pick(type);
    }
    user.tab("&Venta Rápida");
    user.scan("TOR-10");
    user.tab("&3) Cuotas");
    user.type("?CBT:CANT_CUOTAS", "3");
    user.type("?LOC:FECHA_PRIMER_VENC", show(today(), "d6"));
    user.press("?CALCULARCUOTAS");
    user.press("?OK");
    while (user.has_message()) user.answer("No");
    const std::string due = today().to_string();
    EXPECT_EQ(db.rows("select nro_cuota, importe, saldo, fecha_vence from clientes_ctacte where id_trans = ?"
                      " order by nro_cuota",
                      newest_voucher()),
              (Rows{{"1", first, first, due},
                    {"2", other, other, (today() + 30).to_string()},
                    {"3", other, other, (today() + 60).to_string()}}))
        << type;
  }
}

// Instalments typed by hand: 100,00, 100,00 and 100,01 make 300,01, a deleted one leaves the rest, and a row left
// without its due date is not stored.
TEST_F(CounterSaleRows, TypedInstalmentsAddUpAndOneWithoutItsDateIsDropped) {
  add_product("BAL-01", "Balanza", 0);
  db.execute("update productos set precio_gravado = 247.94 where id_producto = 'BAL-01'");
  db.set_parameter("ID_Cliente_POS", 0);
  open_sale();
  user.pick("Marta Giménez");
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COND_PAGO", "2");
  user.tab("Venta &Rápida");
  user.scan("BAL-01");
  EXPECT_EQ(total(), "300,01");
  user.tab("&3) Cuotas");
  const auto add_row = [this](std::initializer_list<std::string> cells) {
    user.press("?INSERTCHILDBUTTON:5");
    for (const std::string& cell : cells) user.scan(cell);
  };
  const std::string due = show(today() + 30, "d6");
  for (const char* amount : {"100", "100", "100,01"}) add_row({"", due, "", amount});
  EXPECT_EQ(user.shown("?LOC:TOTAL_CUOTAS"), "300,01");
  user.click("?CHILDLIST:5", 1);
  user.press("?DELETECHILDBUTTON:5");
  user.answer("Sí");
  EXPECT_EQ(user.shown("?LOC:TOTAL_CUOTAS"), "200,01");
  add_row({"", due, "", "100"});
  add_row({"", "", "", "5"});
  EXPECT_EQ(user.shown("?LOC:TOTAL_CUOTAS"), "300,01");
  user.press("?OK");
  while (user.has_message()) user.answer("No");
  EXPECT_EQ(db.rows("select nro_cuota, importe, id_cliente, fecha from clientes_ctacte where id_trans = ? order by 1",
                    newest_voucher()),
            (Rows{{"1", "100.00", "4", today().to_string()},
                  {"2", "100.01", "4", today().to_string()},
                  {"3", "100.00", "4", today().to_string()}}));
}

// What a credit note gives back leaves the register, and its concept says how much.
TEST_F(CounterSaleRows, ACashCreditNoteTakesItsTotalOutOfTheRegister) {
  open_sale();
  user.scan("TOR-10");
  user.tab("&1) Cabecera");
  user.press("?ELEGIRTIPOCBTE");
  user.pick("NCB");
  pay_in_cash();
  const int id = newest_voucher();
  EXPECT_EQ(db.rows("select importe, id_tipo_mov_caja from cajas_mov where id_trans = ?", id),
            (Rows{{"-121.00", "15"}}));
  EXPECT_EQ(db.rows("select importe from cajas_mov_conceptos where id_trans = ?", id), (Rows{{"121.00"}}));
  // The value given back is credited, the VAT and the sale debited.
  EXPECT_EQ(db.rows("select alias, debe, haber from cbtes_ctas_contables where id_trans = ? order by item", id),
            (Rows{{"1101", "0.00", "121.00"}, {"2101", "21.00", "0.00"}, {"4101", "100.00", "0.00"}}));
}

// With no instalments typed, the balance is owed in one, due when the voucher is; a credit note's is negative.
TEST_F(CounterSaleRows, ACreditNoteOnAccountOwesOneNegativeInstalment) {
  db.set_parameter("ID_Cliente_POS", 0);
  open_sale();
  user.pick("Marta Giménez");
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COND_PAGO", "2");
  user.press("?ELEGIRTIPOCBTE");
  user.pick("NCB");
  user.tab("&Venta Rápida");
  user.type("?LOC:CODBARRA_CANTIDAD", "10");
  user.scan("MAN-01");
  user.press("?OK");
  while (user.has_message()) user.answer("No");
  const int id = newest_voucher();
  EXPECT_EQ(db.rows("select c.imp_total, i.nro_cuota, i.importe, i.saldo, iif(i.fecha_vence = c.fecha_venc, 1, 0)"
                    " from cbtes c join clientes_ctacte i on i.id_trans = c.id_trans where c.id_trans = ?",
                    id),
            (Rows{{"500.00", "1", "-500.00", "-500.00", "1"}}));
}

}  // namespace
}  // namespace zelvor::sales
