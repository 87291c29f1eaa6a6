/*
 * Checks that the complements dialog keeps confirmed values for its next opening and drops those
 * of a cancelled one.
 */
#include "sales/voucher_dialogs/item_complements.h"

#include "support/program/program_test.h"

namespace zelvor::sales {
namespace {

using ItemComplementsDialog = testing::ProgramTest;

TEST_F(ItemComplementsDialog, KeepsWhatWasLastConfirmedAtItsFullWidth) {
  // Sixty characters and a price of seven digits with three decimals show that nothing is cut or
  // rounded.
  const std::string serial(60, 'S');
  start(prod_compl_agregar);
  for (const std::string& typed : {std::string("1000000,125"), std::string("L-1"), serial}) user.scan(typed);
  user.press("Confirmar");

  start(prod_compl_agregar);
  EXPECT_EQ(user.shown("?LOC:LOTE"), "L-1");
  user.type("?LOC:PRECIO", "5");
  user.press("Cancelar");
  const ItemComplements kept = item_complements(context()).get();
  EXPECT_EQ(kept.precio, 1000000.125_d);
  EXPECT_EQ(kept.serie, serial);
}

}  // namespace
}  // namespace zelvor::sales
