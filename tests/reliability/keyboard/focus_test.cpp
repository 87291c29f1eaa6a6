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

// A tab takes the letter that its caption names, though a button shares it.
TEST_F(Focus, TheInvoicesTabVTakesItsLetter) {
  menu("FACTURAS");
  user.key(keys::alt(U'V'));
  EXPECT_EQ(user.shown("?CurrentTab"), "V - Por DP. 2");
  EXPECT_EQ(user.title(), "Facturas -  Administrador");
}

}  // namespace
}  // namespace zelvor::testing
