// docs/guia/listas-de-precios.md

#include <gmock/gmock.h>

#include "clerk_test.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;

using PriceLists = ClerkTest;

// The typed price has to pass through two places: the job's list of new prices, where it replaces
// the proposal, and the list in force, which changes only when the job is run.
TEST_F(PriceLists, ANewPriceTypedInTheUpdateJobIsPutInForceFromItsButton) {
  menu("Precios", "Listas de precios");
  EXPECT_EQ(user.selected("?BROWSE:1", "Descripción"), "Exportación en dólares");
  keys({alt(U'c')});
  EXPECT_EQ(user.title(), "Lista de Precios: Ficha");
  EXPECT_EQ(user.shown("?PROLP:JOB_NOMBRE"), "Aumento mensual");
  keys({alt(U'n')});
  EXPECT_EQ(user.title(), "Precios Nuevos de Exportación en dólares");
  // The two letters are typed into the list itself and move the selection to AMO-115.
  keys({ui::Key{U'A'}, ui::Key{U'M'}});
  EXPECT_EQ(user.selected("?LIST", "Producto"), "AMO-115");
  EXPECT_EQ(user.selected("?LIST", "Precio actual"), "57,4000");
  // The proposal is the current price plus 4 %: 57,4000 × 1,04 = 59,6960.
  EXPECT_EQ(user.selected("?LIST", "Precio nuevo"), "59,6960");
  keys({alt(U'c')});
  user.scan("60");
  EXPECT_EQ(user.selected("?LIST", "Precio nuevo"), "60,0000");
  keys({escape, escape});
  EXPECT_EQ(user.title(), "Listas de Precios");

  keys({alt(U'9')});
  keys(tab, 4);
  // Space presses whatever has the focus, so the button is checked first.
  EXPECT_EQ(user.focused(), "?EJECUTARJOB");
  keys({space});
  // S, for "Sí": the message proposes "No".
  EXPECT_EQ(user.answer("Sí"), "Está seguro que desea actualizar la Lista de Precios?");
  // The job's other new prices, 4 % up, come into force with it.
  EXPECT_EQ(user.rows("?LIST", {"Producto", "Precio"}).front(), (Texts{"ADH-25", "0,2080"}));
  user.select_row("?LIST", "AMO-115");
  // The typed 60,0000 comes into force, not the 59,6960 that was proposed.
  EXPECT_EQ(user.selected("?LIST", "Precio"), "60,0000");
  EXPECT_EQ(
      db.rows("select precio from prod_listas_precios_items where id_lista_precio = 3 and id_producto = 'AMO-115'"),
      (Rows{{"60.0000"}}));
}

}  // namespace
}  // namespace zelvor::testing
