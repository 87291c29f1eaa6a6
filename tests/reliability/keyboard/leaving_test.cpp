// Escape on a voucher that a list made from the vouchers marked in it: nothing has stored it yet, so the clerk is
// asked, as on a voucher typed by hand.

#include <gmock/gmock.h>

#include "menu_test.h"

namespace zelvor::testing {
namespace {

namespace keys = ui::keys;

using Leaving = MenuTest;

TEST_F(Leaving, AVoucherMadeFromMarkedOnesAsksBeforeItIsLeft) {
  const struct {
    const char* list;
    char32_t letter;
    // Of the invoices, the type typed in the list of types.
    const char* type;
  } cases[] = {
      {"PEDIDOS:GENERAR", U'g', ""},
      {"PEDIDOS:GENERAR", U'f', "FRA"},
      {"PEDIDOS:FACTURAR", U'r', ""},
      {"PEDIDOS:FACTURAR", U'f', "FRA"},
      {"REMITOS:FACTURAR", U'f', "FRA"},
      {"ORDENES_FACTURACION:GENERAR", U'g', ""},
      {"ORDENES_FACTURACION:FACTURAR", U'r', ""},
      {"ORDENES_FACTURACION:FACTURAR", U'f', "FRA"},
  };
  const std::string vouchers = db.rows("select count(*) from cbtes").at(0).at(0);
  for (const auto& [list, letter, type] : cases) {
    const std::string made = std::string(list) + " " + static_cast<char>(letter);
    menu(list);
    const std::string listed = user.title();
    user.key(keys::end);
    user.key(keys::space);
    user.key(keys::alt(letter));
    if (*type != '\0') user.scan(type);
    const std::string form = user.title();
    ASSERT_NE(form, listed) << made;

    user.key(keys::escape);
    EXPECT_EQ(user.answer("Cancelar"), "¿Desea guardar los cambios antes de salir?") << made;
    EXPECT_EQ(user.title(), form) << made;
    user.key(keys::escape);
    EXPECT_EQ(user.answer("No"), "¿Desea guardar los cambios antes de salir?") << made;
    while (user.has_message()) user.answer();
    EXPECT_EQ(user.title(), listed) << made;
    while (user.has_window()) user.close();
  }
  EXPECT_EQ(db.rows("select count(*) from cbtes").at(0).at(0), vouchers);
}

}  // namespace
}  // namespace zelvor::testing
