/*
 * Checks the preview's test of whole packs, which divides each quantity by a typed coefficient.
 * The verdict returns in the handover's motivoanulacion and the failing row is tagged in the
 * selection, both read after Salir.
 */
#include "sales/voucher_dialogs/items_preview.h"

#include "support/program/program_test.h"

namespace zelvor::sales {
namespace {

using ItemsPreview = testing::ProgramTest;

TEST_F(ItemsPreview, ARowPassesWhenItMakesWholePacks) {
  struct Case {
    Decimal quantity;
    std::string coefficient;
    std::string outcome;
  };
  // 12 / 6 is whole and 10 / 6 is not. A coefficient of 0 passes a quantity of 0 alone, and a
  // blank one stands for leaving without processing, which keeps the earlier verdict.
  for (const Case& it : {Case{12, "6", "TRUE"}, Case{10, "6", "FALSE"}, Case{12.0001_d, "1", "FALSE"},
                         Case{12, "0", "FALSE"}, Case{0, "0", "TRUE"}, Case{10, "", "unchecked"}}) {
    std::string outcome;
    SelectedLines after;
    start([&](suite::Context& context) {
      context.handover.motivoanulacion = "unchecked";
      context.state<GqDetalle>() = {{{.id_producto = "Z"}, {.id_producto = "A", .cantidad = it.quantity}}};
      pedidos_vista_previa_factura(context);
      outcome = context.handover.motivoanulacion;
      after = context.state<GqDetalle>();
    });
    if (!it.coefficient.empty()) {
      user.press("Procesar");
      user.type("?LOC:FACTURISTA", it.coefficient);
      user.press("Procesar");
    }
    user.press("Salir");
    EXPECT_EQ(outcome, it.outcome) << it.quantity << " / " << it.coefficient;
    // Z went in first, so the selection comes back sorted by product.
    EXPECT_EQ(after.at(0).id_producto, "A");
    EXPECT_EQ(after.at(0).tag == LineMark::failed, it.outcome == "FALSE");
  }
}

}  // namespace
}  // namespace zelvor::sales
