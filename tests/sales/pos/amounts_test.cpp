// What a counter sale stores: its amounts, its perceptions and taxes, and the entry that books them.

#include <gmock/gmock.h>

#include "counter_test.h"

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

  void open_on_account(std::string_view customer) {
    open_sale();
    user.pick(customer);
    user.tab("&1) Cabecera");
    user.type("?CBT:ID_COND_PAGO", "2");
    user.tab("Venta &Rápida");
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
  user.tab("Venta &Rápida");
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
    user.tab("Venta &Rápida");
    user.press("?BPOS:1");
    EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto"}).size(), 2U) << type;
    user.close();
    while (user.has_message()) user.answer();
  }
}

}  // namespace
}  // namespace zelvor::sales
