/*
 * Runs the dialog that swaps a generic product for the presentations it is stocked in, and checks
 * what it lists, what it lets the user mark and what it hands back. The selection goes in and
 * comes out through the GqDetalle state. The constructor seeds the stock, break_down() opens the
 * dialog on two lines, and the tests then drive it through the user.
 */
#include "sales/voucher_dialogs/generic_breakdown.h"

#include <gmock/gmock.h>

#include "sales/voucher_dialogs/selected_lines.h"
#include "support/program/program_test.h"
#include "tables/productos.h"
#include "tables/productos_comp.h"

namespace zelvor::sales {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Rows;

// TOR-10 comes in boxes of 12, 6 and 1. Orders have reserved all those of 1 and one of 12.
class GenericBreakdown : public testing::ProgramTest {
 protected:
  // What is free is the cantidad of the ING lines less the cantidad_saldo of the PED ones: 4 - 1 =
  // 3 boxes of 12, 2 - 0 = 2 of 6, and 5 - 5 = 0 of 1, which keeps TOR-10-01 off the list.
  GenericBreakdown() {
    for (const auto& [id_trans, type] : {std::pair{1, "ING"}, std::pair{2, "PED"}}) {
      db.sql.insert(Cbtes{.id_trans = id_trans, .id_tipo_cbte = type, .id_estado_cbte = 1, .fecha_d = today()});
    }
    add_presentation("TOR-10-12", 12, 4, 1);
    add_presentation("TOR-10-06", 6, 2, 0);
    add_presentation("TOR-10-01", 1, 5, 5);
  }

  void add_presentation(std::string_view id, int units, int stock, int reserved) {
    db.sql.insert(Productos{.id_producto = id, .descripcion_detallada = id});
    db.sql.insert(ProductosComp{.id_producto = id, .id_producto_padre = "TOR-10", .cant = units});
    // The units double as the item number, which stays distinct within a voucher as long as no two
    // presentations hold the same count.
    db.sql.insert(CbtesItems{.id_trans = 1, .item = units, .id_producto = id, .cantidad = stock, .flag_qa = "A"});
    db.sql.insert(CbtesItems{.id_trans = 2, .item = units, .id_producto = id, .cantidad_saldo = reserved});
  }

  void break_down() {
    start([this](suite::Context& context) {
      context.state<GqDetalle>() = {
          {{.id_producto = "TOR-10", .cantidad = 30, .id_trans = 9, .reng = 1, .precio_grav = 10, .porc_iva = 21},
           {.id_producto = "MOT-05",
            .cantidad = 1.2345_d,
            .id_trans = 9,
            .reng = 2,
            .lote = std::string(lot),
            .fecha_venc_d = {2027, 3, 1}}}};
      productos_desglosar_genericos(context);
      // Reached once the dialog has returned, so a test must press Facturar or Cancelar before it
      // reads the lines.
      lines = context.state<GqDetalle>();
    });
  }

  void mark(std::string_view product, std::string_view quantity) {
    user.pick(product);
    user.scan(quantity);
  }

  // As long as the column lets it be.
  static constexpr std::string_view lot = "LOTE-2027-03-000000000001";

  // Row 1 is TOR-10, because MOT-05 sorts before it; its cell adds up the units marked among its
  // presentations.
  std::string marked_units() { return user.column("?DETALLE", "Stk.Disp.en Unid").at(1); }

  SelectedLines lines;
};

TEST_F(GenericBreakdown, TheMarkedPresentationsReplaceTheSelection) {
  break_down();
  // TOR-10 has 3 x 12 + 2 x 6 = 48 units in stock. The amount of a presentation is that of its
  // units with VAT: 12 x 10 x 1.21 = 145.20.
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Stk.Disp.en Unid", "Cant.Stk.", " Imp Final"}),
            (Rows{{"MOT-05", "0,00", "1,23", "0,00"},
                  {"TOR-10", "0,00", "48,00", "0,00"},
                  {"TOR-10-06", "12,00", "2,00", "145,20"},
                  {"TOR-10-12", "36,00", "3,00", "435,60"}}));
  user.press("Facturar");
  EXPECT_EQ(user.answer(), "Debe marcar algún Items.");

  user.press("Marcar Todos");
  EXPECT_EQ(marked_units(), "48,00");
  user.select_row("?DETALLE", "TOR-10-12");
  user.press("Desmarcar Item");
  EXPECT_EQ(marked_units(), "12,00");
  user.press("Facturar");

  // MOT-05 has no presentations and comes back with all its decimals, though the list showed 1,23.
  // The two boxes of 6 take the place of TOR-10 and keep its reng; their net is 2 x 10 = 20, and
  // 21% of that is 4.2.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].cantidad, 1.2345_d);
  EXPECT_EQ(lines[0].lote, lot);
  EXPECT_EQ(lines[0].fecha_venc_d, Date(2027, 3, 1));
  EXPECT_EQ(lines[1].id_producto, "TOR-10-06");
  EXPECT_EQ(lines[1].reng, 1);
  EXPECT_EQ(lines[1].imp_gravado, 20);
  EXPECT_EQ(lines[1].imp_iva, 4.2_d);
}

TEST_F(GenericBreakdown, MoreThanIsOfferedStaysOnlyIfTheParameterAllows) {
  for (const int allowed : {0, 1}) {
    db.set_parameter("Super_Cant_Pedi", allowed);
    restart();
    break_down();
    mark("TOR-10-06", "0");
    EXPECT_EQ(user.answer(), "La cantidad debe ser mayor que cero.");
    // The refused zero leaves the entry open, so another quantity can follow without picking the
    // row again.
    user.scan("5");
    EXPECT_EQ(user.answer(), "Atención: esta facturando una cantidad mayor a la del Pedido");
    // Five boxes of 6 are 30 units. Where the parameter forbids the excess, the quantity falls
    // back to the two boxes on offer, 12 units.
    EXPECT_EQ(marked_units(), allowed ? "30,00" : "12,00");
    user.press("Cancelar");
    EXPECT_EQ(lines.at(0).id_producto, "TOR-10");
  }
}

TEST_F(GenericBreakdown, AnItemWhoseCompositionCannotBeReadIsReportedAndStillOffered) {
  db.fail_when([](std::string_view statement) { return lower(statement).find("productos_comp") != std::string::npos; });
  break_down();
  EXPECT_THAT(user.answer(), HasSubstr("TOR-10"));
  EXPECT_THAT(user.answer(), HasSubstr("MOT-05"));
  // With no composition to go by, TOR-10 shows the 30 asked for instead of the 48 in stock.
  EXPECT_THAT(user.column("?DETALLE", "Cant.Stk."), ElementsAre("1,23", "30,00"));
}

}  // namespace
}  // namespace zelvor::sales
