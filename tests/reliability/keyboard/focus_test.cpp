// Where a key leaves the focus: on what the clerk reaches for next, never on a control that the key's caption or the
// window's order does not promise.

#include <gmock/gmock.h>

#include "menu_test.h"

namespace zelvor::testing {
namespace {

namespace keys = ui::keys;

using Focus = MenuTest;

// A type mistyped in the list of types: the search keeps the focus, and the type typed again is taken.
TEST_F(Focus, AMistypedVoucherTypeIsTypedAgainInTheSearch) {
  menu("FACTURAS");
  user.key(keys::alt(U'A'));
  user.scan("corralon n");
  ASSERT_EQ(user.title(), "Elegir Tipo de Comprobante");
  user.scan("FRX");
  EXPECT_EQ(user.title(), "Elegir Tipo de Comprobante");
  EXPECT_EQ(user.focused(), "?BUSCAR");
  EXPECT_THAT(user.rows("?LIST"), ::testing::IsEmpty());
  user.scan("FAA");
  EXPECT_THAT(user.title(), ::testing::StartsWith("Ficha de Factura A"));
}

// Each list of the account is read by the keys as soon as its tab is chosen.
TEST_F(Focus, ATabOfTheAccountPutsTheFocusOnItsList) {
  menu("CLIENTES_CTACTE");
  user.scan("3");
  for (const auto& [key, tab, list] : {std::tuple{keys::alt(U'3'), "3) Resumen de Cuenta", "?QSALDO"},
                                       {keys::alt(U'2'), "2) Canceladas", "?QCOMPLETAS"},
                                       {keys::alt(U'1'), "1) Pendientes", "?QPENDIENTES"}}) {
    user.key(key);
    EXPECT_EQ(user.shown("?SHEET2"), tab);
    EXPECT_EQ(user.focused(), list) << tab;
    user.key(keys::end);
    const ui::ListState rows = *user.control(list).list;
    EXPECT_EQ(rows.selected, std::ssize(rows.rows) - 1) << tab;
  }
}

// Whatever tab the clerk chooses in a list of vouchers, the keys move its list, and what a button does is done to the
// row that the list shows selected.
TEST_F(Focus, ATabOfAListWindowPutsTheFocusOnItsListAndItsButtonsActOnTheRowSelected) {
  const struct {
    const char* procedure;
    ui::Key key;
    int presses;
    const char* sheet;
    const char* tab;
    const char* transaction = "Trans";
  } cases[] = {
      {"FACTURAS", keys::alt(U'1'), 1, "?CurrentTab", "1 - Por Fecha"},
      {"FACTURAS", keys::alt(U'5'), 1, "?CurrentTab", "5 - Por Transacción"},
      {"FACTURAS", keys::alt(U'2'), 1, "?CurrentTab", "2 - Por Número"},
      {"REMITOS", keys::alt(U'5'), 1, "?CurrentTab", "5) Por Transacción", "Transacción"},
      {"REMITOS", keys::alt(U'1'), 1, "?CurrentTab", "1) Por Fecha", "Transacción"},
      {"PEDIDOS", keys::ctrl(keys::tab), 1, "?CURRENTTAB", "Por Fecha"},
      {"PRESUPUESTOS", keys::ctrl(keys::page_down), 3, "?CURRENTTAB", "Por Fecha"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.procedure) + " " + c.tab);
    menu(c.procedure);
    for (int press = 0; press < c.presses; ++press) user.key(c.key);
    ASSERT_EQ(user.shown(c.sheet), c.tab);
    EXPECT_EQ(user.focused(), "?BROWSE:1");
    user.key(keys::end);
    user.key(keys::up);
    const ui::ListState rows = *user.control("?BROWSE:1").list;
    ASSERT_GE(rows.rows.size(), 2U);
    EXPECT_EQ(rows.selected, std::ssize(rows.rows) - 2);
    const std::string trans = user.selected("?BROWSE:1", c.transaction);
    user.press("?VER");
    // The form shows its transaction in a field, or in its title.
    const bool has_field = std::ranges::any_of(
        user.window().controls, [](const ui::ControlState& control) { return control.name == "?CBT:ID_TRANS"; });
    EXPECT_THAT(has_field ? user.shown("?CBT:ID_TRANS") : user.title(), ::testing::HasSubstr(trans));
    user.key(keys::escape);
    user.press("?CLOSE");
  }
}

// A tab takes the letter that its caption names, though a button shares it.
TEST_F(Focus, TheInvoicesTabVTakesItsLetter) {
  menu("FACTURAS");
  user.key(keys::alt(U'V'));
  EXPECT_EQ(user.shown("?CurrentTab"), "V - Por DP. 2");
  EXPECT_EQ(user.title(), "Facturas -  Administrador");
}

}  // namespace
}  // namespace zelvor::testing
