/*
 * Prints the forms of one delivery note twice and checks the jobs and the tags left on its lines.
 * Lines without a serial of their own borrow one from other lines, and nro_tag records the loan,
 * so a second printing gives the same result only if it starts the loans over.
 */
#include "sales/voucher_dialogs/delivery_forms.h"

#include <gmock/gmock.h>

#include "support/program/program_test.h"
#include "support/reports/report_text.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {
namespace {

using ::testing::HasSubstr;
using DeliveryForms = testing::ProgramTest;

TEST_F(DeliveryForms, EachSerialIsLentToOneFormOnEveryPrinting) {
  db.execute("insert into tab_formularios_tipos values ('POL', 'Póliza')");
  db.execute("insert into tab_formularios_tipos values ('CON', 'Condiciones')");
  db.execute("insert into prod_familias values (9, 'Seguros', 'POL')");
  db.execute("update productos set id_familia = 9 where id_producto = 'MAN-01'");
  db.set_parameter("Id_Form_Rem_H3", "CON");
  db.sql.insert(Cbtes{.id_trans = 1, .id_tipo_cbte = "REM", .fecha_d = today(), .id_cliente = 2});
  int item = 0;
  // The two MAN-01 lines without a serial borrow S-1 and S-2, in item order, from the product that
  // their description names; the last one prints its own.
  for (const auto& [product, serial] :
       {std::pair{"MAN-01", ""}, {"AÑO-1", "S-1"}, {"MAN-01", ""}, {"AÑO-1", "S-2"}, {"MAN-01", "OWN"}}) {
    db.sql.insert(CbtesItems{.id_trans = 1,
                             .item = ++item,
                             .id_producto = product,
                             .descripcion_producto = "Garantía AÑO-1",
                             .serie = serial,
                             .nro_tag = "stale"});
  }

  remito_formularios_rpt(context(), 1);
  remito_formularios_rpt(context(), 1);
  remito_formularios_rpt(context(), 404);

  const std::vector<ui::PrintJob> printed = user.screen.printed();
  const std::string serials[] = {"S-1", "S-2", "OWN"};
  // Three MAN-01 lines with two forms each, printed twice, make 12 jobs; voucher 404 adds none.
  ASSERT_EQ(printed.size(), 12);
  for (std::size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(printed[i].report.title, i % 2 == 0 ? "Póliza" : "Condiciones");
    // Each serial takes two jobs in a row, and the second printing begins again at the first: i =
    // 7 gives 7 / 2 % 3 = 0, S-1.
    EXPECT_THAT(testing::text_of(printed[i].report), HasSubstr("Número de serie: | " + serials[i / 2 % 3]));
  }
  // A lender's tag holds the serial it lent, and the stale tags of the other lines are blanked.
  EXPECT_EQ(db.rows("select serie, nro_tag from cbtes_items order by item"),
            (testing::Rows{{"", ""}, {"S-1", "S-1"}, {"", ""}, {"S-2", "S-2"}, {"OWN", ""}}));
}

}  // namespace
}  // namespace zelvor::sales
