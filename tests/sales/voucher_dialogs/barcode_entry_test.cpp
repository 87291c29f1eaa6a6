/*
 * Runs the two barcode entry dialogs on ordered lines put in the context's state and checks what
 * they show and hand back. A test starts a dialog, types codes into it as a scanner would and
 * closes it. Only then does scan_against copy the remaining quantities into pending and the
 * accepted units into scanned, so both are read after the dialog has closed.
 */
#include "sales/voucher_dialogs/barcode_entry.h"

#include <gmock/gmock.h>

#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/pending_units.h"
#include "support/program/program_test.h"

namespace zelvor::sales {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BarcodeEntry : public testing::ProgramTest {
 protected:
  // The dialog is still open when this returns and the test begins to scan, so the lambda holds
  // its own copy of the ordered lines. Its results go to members of the fixture, which are still
  // there when it finishes.
  void scan_against(suite::GqUbicacion ordered) {
    start([=, this](suite::Context& context) {
      context.state<suite::GqUbicacion>() = ordered;
      fact_ingreso_cod_barras(context);
      for (const auto& line : context.state<suite::GqUbicacion>()) pending.push_back(line.cantidad);
      scanned = context.state<GqDetalle>();
    });
  }

  std::vector<Decimal> pending;
  SelectedLines scanned;
};

TEST_F(BarcodeEntry, ScansCountDownEachLineOfTheProductAndADeletedOneGivesItsUnitBack) {
  scan_against({{{"TOR-10", 1}, {"TOR-10", 2}}});
  // 1 + 2 = 3 units are open. The first code counts as a TOR-10 and the blank takes nothing, so
  // the last of the five entries is one too many. Deleting one of the three accepted units leaves
  // two and gives 1 back to the second line.
  for (const char* code : {"20000000'00015", "", "TOR-10", "TOR-10", "TOR-10"}) user.scan(code);
  EXPECT_EQ(user.answer(), "Atención: el producto: TOR-10 supera la cantidad pedida. Reingréselo.");
  user.click("?DETALLE2", 1);
  user.press("Borrar Item");
  user.press("Aceptar");

  EXPECT_EQ(response(), suite::RequestCompleted);
  EXPECT_THAT(pending, ElementsAre(0, 1));
  ASSERT_EQ(scanned.size(), 2);
  EXPECT_EQ(scanned[0].id_producto, "TOR-10");
  // The first code is kept with its unit, without the apostrophe it was typed with.
  EXPECT_EQ(scanned[0].despcho, "2000000000015");
}

TEST_F(BarcodeEntry, ARefusedScanTakesNothing) {
  db.execute("insert into productos_cbarras values ('777', '')");
  // Half a unit is open and a scan takes a whole one, so even the first TOR-10 is refused and the
  // 0.5 stays as it was.
  scan_against({{{"TOR-10", 0.5_d}}});
  struct Case {
    std::string code, message, left_in_field;
  };
  // A code that is unknown or not in the order stays in the field, while one refused for its
  // quantity is cleared from it.
  for (const Case& it : {Case{"X", "Código de Producto : X inválido o inexistente", "X"},
                         Case{"777", "Código de barra : 777 es inexistente", "777"},
                         Case{"MOT-05", "Código de barra : MOT-05 no corresponde a la orden", "MOT-05"},
                         Case{"TOR-10", "el producto: TOR-10 supera la cantidad pedida", ""}}) {
    user.scan(it.code);
    EXPECT_EQ(user.answer(), "Atención: " + it.message + ". Reingréselo.");
    EXPECT_EQ(user.shown("?LOC:CODIGO"), it.left_in_field);
  }
  user.press("Aceptar");
  EXPECT_THAT(pending, ElementsAre(0.5_d));
  EXPECT_THAT(scanned, IsEmpty());
}

TEST_F(BarcodeEntry, OnlyATraceableUnitHasASerial) {
  db.set_parameter("Pedir_Nro_Serie", 1);
  db.execute("update productos set flag_trazable = 1 where id_producto = 'MOT-05'");
  scan_against({{{"TOR-10", 2}, {"MOT-05", 1}}});
  // After the traceable MOT-05 the next entry is taken as its serial and not as a product code, so
  // four entries make three units.
  for (const char* typed : {"TOR-10", "MOT-05", "SN-0123456789-0123456789-01", "TOR-10"}) user.scan(typed);
  EXPECT_THAT(user.column("?DETALLE2", "Serie"), ElementsAre("", "SN-0123456789-0123456789-01", ""));
}

TEST_F(BarcodeEntry, OfATransferItShowsWhatIsLeftAndAsksForNoSerial) {
  // The same settings make the other dialog ask for a serial; here the unit goes in with none.
  db.set_parameter("Pedir_Nro_Serie", 1);
  db.execute("update productos set flag_trazable = 1 where id_producto = 'MOT-05'");
  start([this](suite::Context& context) {
    context.state<suite::GqUbicacion>() = {{{"MOT-05", 2, "Motor", 2}}};
    desp_ingreso_cod_barras(context);
  });
  EXPECT_FALSE(user.is_visible("?VISTA_PREVIA"));
  user.scan("MOT-05");
  EXPECT_EQ(user.rows("?ADESPACHAR", {"Producto", "Cantidad", "Saldo"}), (testing::Rows{{"MOT-05", "2", "1"}}));
  EXPECT_EQ(user.rows("?DETALLE2", {"Producto", "Serie"}), (testing::Rows{{"MOT-05", ""}}));
}

TEST_F(BarcodeEntry, ThePreviewGroupsByParentAndHandsNothingBack) {
  db.execute("update productos set id_producto_padre = 'MAN-01' where id_producto in ('TOR-10', 'ADH-25')");
  scan_against({{{"TOR-10", 2}, {"ADH-25", 1}, {"MOT-05", 2}}});
  // MAN-01 gathers 2 TOR-10 and 1 ADH-25 into 3, whatever the order of scanning. MOT-05 was given
  // no parent here and shows under its own code.
  for (const char* code : {"MOT-05", "TOR-10", "ADH-25", "TOR-10", "MOT-05"}) user.scan(code);
  user.press("?VISTA_PREVIA");
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Cantidad"}), (testing::Rows{{"MAN-01", "3"}, {"MOT-05", "2"}}));
  user.press("Salir");
  // Cancelling drops all five accepted units, so the caller finds no scanned lines.
  user.press("Cancelar");
  EXPECT_THAT(scanned, IsEmpty());
}

}  // namespace
}  // namespace zelvor::sales
