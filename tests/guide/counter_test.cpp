// docs/guia/punto-de-venta.md

#include <gmock/gmock.h>

#include <functional>

#include "clerk_test.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;

class Counter : public ClerkTest {
 protected:
  void open_counter() {
    menu("Facturación", "Punto de venta");
    ASSERT_EQ(user.title(), "Elegir Caja Abierta");
    keys({enter});
    ASSERT_THAT(user.title(), ::testing::StartsWith("Ficha de Factura B"));
    ASSERT_EQ(user.focused(), "?LOC:CODIGOBARRA");
  }

  // A code scanned into the counter's window as its sale commits.
  void scan_while_saving(std::string code) {
    db.time_statements([this, code, window = user.window().id,
                        field = user.control("?LOC:CODIGOBARRA").id](const StatementMonitor::Timing& timing) {
      if (timing.statement != "commit") return;
      user.screen.type_while_busy({window, ui::input::Edit{field, code}});
      user.screen.type_while_busy({window, ui::input::KeyPress{enter}});
      db.time_statements(nullptr);
    });
  }

  std::string newest_sale() {
    return db.rows("select max(id_trans) from cbtes where id_tipo_cbte = 'FAB'").at(0).at(0);
  }
};

TEST_F(Counter, ASaleInCashGivesTheChange) {
  open_counter();
  type("LAM-12");
  keys({enter});
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto", "Cantidad", "Importe"}), (Rows{{"LAM-12", "1,00", "1.924,99"}}));

  // A second product, twelve of it, and then taken off again.
  type("TOR-10");
  keys({enter, alt(U'c')});
  EXPECT_EQ(user.title(), "Ingrese Cantidad");
  type("12");
  keys({enter});
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto", "Cantidad", "Importe"}),
            (Rows{{"LAM-12", "1,00", "1.924,99"}, {"TOR-10", "12,00", "1.452,00"}}));
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "3.376,99");
  keys({f(11), del});
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.924,99");
  EXPECT_EQ(user.focused(), "?LOC:CODIGOBARRA");

  // The next customer's first product is scanned while the sale is stored.
  scan_while_saving("TOR-10");
  keys({f(8)});
  EXPECT_EQ(user.title(), "Ingreso de Valores - Caja Central");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "1924,99");
  type("2000");
  keys({enter});
  EXPECT_EQ(user.shown("?LOC:VUELTO"), "75,01");
  keys({enter});

  // The sale is kept, and the next one opens with the product scanned meanwhile.
  EXPECT_THAT(user.title(), ::testing::StartsWith("Ficha de Factura B"));
  const std::string sale = newest_sale();
  EXPECT_EQ(db.rows("select imp_total from cbtes where id_trans = ?", sale), (Rows{{"1924.99"}}));
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores where id_trans = ?", sale), (Rows{{"EFE", "1924.99"}}));
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto", "Cantidad"}), (Rows{{"TOR-10", "1,00"}}));
  keys({escape});
  EXPECT_EQ(user.answer("No"), "¿Desea guardar los cambios antes de salir?");
  EXPECT_FALSE(user.has_window());
}

TEST_F(Counter, ACardSaleInInstalmentsTakesItsSurcharge) {
  open_counter();
  type("LAM-12");
  keys({enter, alt(U't')});
  EXPECT_EQ(user.title(), "Ingreso de Valores - Caja Central");
  EXPECT_EQ(user.shown("?VAL:ID_TIPO_VAL"), "Tarjeta");
  keys({alt(U'n')});
  type("4111111111111111");
  keys({alt(U'c')});
  type("3");
  keys({alt(U'r')});
  type("192,50");
  keys({tab});
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "2.117,49");
  keys({enter});

  EXPECT_THAT(user.title(), ::testing::StartsWith("Ficha de Factura B"));
  const std::string sale = newest_sale();
  EXPECT_EQ(db.rows("select imp_total from cbtes where id_trans = ?", sale), (Rows{{"2117.49"}}));
  EXPECT_EQ(db.rows("select id_producto, imp_final from cbtes_items where id_trans = ? order by item", sale),
            (Rows{{"LAM-12", "1924.99"}, {"REC-FP", "192.50"}}));
  EXPECT_EQ(db.rows("select id_tipo_val, importe, cant_cuotas from valores where id_trans = ?", sale),
            (Rows{{"TAR", "2117.49", "3"}}));

  // A sale begun is given up at the question Escape asks.
  type("LAM-12");
  keys({enter, escape});
  EXPECT_EQ(user.answer("No"), "¿Desea guardar los cambios antes de salir?");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(newest_sale(), sale);
}

// The clerk backs out of the payment, in cash, by card or as the save asks for it, or the card is refused: the next
// scan adds its product.
TEST_F(Counter, BackFromThePaymentTheNextScanAddsItsProduct) {
  open_counter();
  type("LAM-12");
  keys({enter});
  const struct {
    const char* way;
    std::function<void()> back_out;
  } cases[] = {
      {"cash",
       [this] {
         keys({f(8), escape});
       }},
      {"card",
       [this] {
         keys({alt(U't'), escape});
       }},
      // "Aceptar [F10]" before the values: the save asks for them.
      {"saved unpaid",
       [this] {
         keys({f(10)});
         EXPECT_EQ(user.title(), "Ingreso de Valores - Caja Central");
         keys({escape});
       }},
      // A number of the right length whose check digit is wrong, and one too short.
      {"refused card",
       [this] {
         keys({alt(U't'), alt(U'n')});
         type("4111111111111112");
         keys({enter});
         EXPECT_EQ(user.answer(), "El N° de tarjeta no es válido.");
         keys({escape});
       }},
      {"short card",
       [this] {
         keys({alt(U't'), alt(U'n')});
         type("1234");
         keys({enter});
         EXPECT_EQ(user.answer(), "Cantidad de dígitos incorrecta.");
         keys({escape});
       }},
  };
  std::size_t lines = 1;
  for (const auto& [way, back_out] : cases) {
    back_out();
    EXPECT_THAT(user.title(), ::testing::StartsWith("Ficha de Factura B")) << way;
    EXPECT_EQ(user.shown("?SHEET1"), "Venta Rápida") << way;
    EXPECT_EQ(user.focused(), "?LOC:CODIGOBARRA") << way;
    type("TOR-10");
    keys({enter});
    EXPECT_EQ(user.rows("?ITEMSPOS").size(), ++lines) << way;
  }

  // F4 in the code opens the products' pick list, as in every code field.
  keys({f(4)});
  EXPECT_EQ(user.title(), "Elegir Producto");
  keys({escape});
}

}  // namespace
}  // namespace zelvor::testing
