/*
 * Opens the form that follows up a stored order and checks what it writes to the order, its lines
 * and their components. The common dates go to the lines when the form is accepted, while a line's
 * observation and the components of a chosen formula are stored at once, with the form still open.
 * Failed statements are provoked to see that nothing is half written and that the clerk can go on.
 * The tests share one order, whose two lines differ in dates and formulas, and a fixed clock.
 */
#include "sales/orders/order_follow_up.h"

#include <gmock/gmock.h>

#include "runtime/date.h"
#include "support/program/program_test.h"
#include "tables/cbtes.h"

namespace zelvor::sales {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Rows;

class OrderFollowUp : public testing::ProgramTest {
 protected:
  OrderFollowUp() {
    // The form proposes today's date for a line without a start, so the clock is fixed to make
    // that date 20/03/2026 on every run.
    set_clock(Timestamp{{2026, 3, 20}, {10, 0}});
    db.execute("insert into transacciones (id_trans) values (10)");
    db.execute(
        "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_cliente, fecha, "
        "destinatario, persona_recibe) values (10, 'PED', 1, 12, 1, 2, '2026-03-02', 'Ferretería del Sur', 'Otro')");
    // This line has both dates and the next one has none, so a test can tell dates that were
    // spread to the lines from dates that were already there.
    db.execute(
        "insert into cbtes_items (id_trans, item, id_producto, descripcion_producto, cantidad, fecha_qa, fecha_venc) "
        "values (10, 1, 'TOR-10', 'Tornillo', 2, '2026-03-05', '2026-03-09')");
    db.execute(
        "insert into cbtes_items (id_trans, item, id_producto, descripcion_producto, cantidad) "
        "values (10, 2, 'MAN-01', 'Manguera', 1)");
    // F1 brings an observation and two components, F2 neither. Of the components one has an
    // observation and the other none, so both cases pass through the same pick.
    db.execute(
        "insert into prod_formulas (id_producto, id_formula, descripcion, observacion) "
        "values ('TOR-10', 'F1', 'Con tarugos', 'Armar en bolsas de diez.')");
    db.execute("insert into prod_formulas (id_producto, id_formula, descripcion) values ('TOR-10', 'F2', 'Suelto')");
    db.execute(
        "insert into productos_comp (id_producto_padre, id_formula, id_producto, cant, id_unidad_medida, "
        "observacion) values ('TOR-10', 'F1', 'ADH-25', 1, 'UN', 'Tarugo')");
    db.execute(
        "insert into productos_comp (id_producto_padre, id_formula, id_producto, cant, id_unidad_medida) "
        "values ('TOR-10', 'F1', 'MOT-05', 1, 'UN')");
  }

  void open_for(suite::Request request) {
    start([request](suite::Context& context) {
      context.handover.id_trans = 10;
      context.request = request;
      pedidos_actualizar_ficha(context);
    });
  }

  // Sorted by item, so row 0 is TOR-10 and row 1 is MAN-01, the line that starts without dates.
  Rows line_dates() {
    return db.rows("select fecha_qa, fecha_venc from cbtes_items where id_trans = 10 order by item");
  }
  Rows components() {
    return db.rows("select item, id_producto, id_formula, cantidad, observacion from cbtes_items_comp order by 1, 2");
  }
};

// As on the order itself: the company's name for a note, cut to 32 characters.
TEST_F(OrderFollowUp, TheNotesTakeTheCompanysNamesCutTo32Characters) {
  db.set_parameter("Dat_Part2_Text", "Numero de obra y expediente del cliente");
  open_for(suite::ChangeRecord);
  EXPECT_EQ(user.control("?CBT:NOTA_PART1").look.label, "Datos Part. 1:");
  // The first 32 characters end in the blank after "del", which the label does not show; "cliente"
  // is cut off whole. The other note has no name set here and keeps its own label.
  EXPECT_EQ(user.control("?CBT:NOTA_PART2").look.label, "Numero de obra y expediente del");
}

TEST_F(OrderFollowUp, TheCommonDatesGoToEveryLineAndNeedAStart) {
  open_for(suite::ChangeRecord);
  // The common start is proposed from the first line, the only one that has a date.
  EXPECT_EQ(user.shown("?LOC:FECHA_INICIO:2"), "05/03/2026");
  EXPECT_EQ(user.shown("?CBT:PERSONA_RECIBE"), "Ana Suárez");
  EXPECT_FALSE(user.is_visible("?VER_OBSERVA"));
  user.type("?LOC:FECHA_INICIO:2", "");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Atención: Debe ingresar la Fecha de Inicio. ");
  // The refusal comes before any line is written: the first keeps its dates and the second stays
  // empty.
  EXPECT_EQ(line_dates(), (Rows{{"2026-03-05", "2026-03-09"}, {"NULL", "NULL"}}));

  user.type("?LOC:FECHA_INICIO:2", "10/03/2026");
  user.type("?LOC:FECHA_FINAL", "20/03/2026");
  user.type("?CBT:CBTE_NRO_EXTERNO", "OC-55");
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCompleted);
  // Both lines take the common dates, even the first, which had others of its own.
  EXPECT_EQ(line_dates(), (Rows{{"2026-03-10", "2026-03-20"}, {"2026-03-10", "2026-03-20"}}));
  EXPECT_EQ(db.rows("select cbte_nro_externo, persona_recibe from cbtes"), (Rows{{"OC-55", "Ana Suárez"}}));
  EXPECT_TRUE(user.screen.printed().empty());
}

TEST_F(OrderFollowUp, AFailedDateStatementIsToldAndTheFormStaysToBeAcceptedAgain) {
  open_for(suite::ChangeRecord);
  user.type("?LOC:FECHA_FINAL", "20/03/2026");
  user.check("?LOC:IMPRIMIR");
  // Only the statements that update the lines fail, so the error comes in the middle of accepting
  // the form.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("update cbtes_items"); });
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Falla provocada por la prueba."));
  db.fail_when({});
  EXPECT_TRUE(user.has_window());
  EXPECT_EQ(line_dates()[1], (Rows::value_type{"NULL", "NULL"}));

  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  // What was typed survived the failure: the second ?OK stores the proposed start of 05/03 and the
  // final date typed before it.
  EXPECT_EQ(line_dates()[1], (Rows::value_type{"2026-03-05", "2026-03-20"}));
  // One report after two attempts: the failed one printed nothing, and the box was still checked
  // for the next.
  ASSERT_EQ(user.screen.printed().size(), 1U);
}

TEST_F(OrderFollowUp, ViewedItChangesNothingButShowsEachLine) {
  open_for(suite::ViewRecord);
  EXPECT_FALSE(user.is_visible("?OK"));
  EXPECT_EQ(user.shown("?CANCEL"), "Cerrar");
  EXPECT_TRUE(user.control("?CBT:CBTE_NRO_EXTERNO").look.read_only);
  EXPECT_FALSE(user.is_enabled("?BUTTON9:2"));
  // Opened to be changed, the form puts another name here; opened to be viewed, it shows the
  // stored one and leaves it stored.
  EXPECT_EQ(user.shown("?CBT:PERSONA_RECIBE"), "Otro");
  EXPECT_THAT(user.column("?LIST:2", "Código"), ElementsAre("TOR-10", "MAN-01"));

  user.press("?VER_OBSERVA");
  EXPECT_EQ(user.title(), "Observación Item Pedido");
  EXPECT_FALSE(user.is_visible("?OK"));
  EXPECT_EQ(user.shown("?CBTI:FECHA_QA_D"), "05/03/2026");
  // The first ?CANCEL closes the line's window, the second the order's form.
  user.press("?CANCEL");
  user.press("?CANCEL");
  EXPECT_EQ(response(), suite::RequestCancelled);
  EXPECT_EQ(db.rows("select persona_recibe from cbtes"), (Rows{{"Otro"}}));
}

TEST_F(OrderFollowUp, ALineObservationIsKeptWithTheStartDateItWasGiven) {
  open_for(suite::ChangeRecord);
  user.click("?LIST:2", 1);
  user.press("?CHANGE:2");
  // This line has no start, so today's is proposed; it is stored below although the clerk never
  // typed it.
  EXPECT_EQ(user.shown("?CBTI:FECHA_QA_D"), "20/03/2026");
  user.type("?CBTI:OBSERVACION", "Color verde");
  user.type("?CBTI:FECHA_CADUCIDAD_D", "31/12/2027");
  user.press("?OK");
  EXPECT_THAT(user.column("?LIST:2", "Observacion"), ElementsAre("", "Color verde"));
  EXPECT_EQ(db.rows("select fecha_qa, fecha_caducidad, observacion from cbtes_items where item = 2"),
            (Rows{{"2026-03-20", "2027-12-31", "Color verde"}}));
}

TEST_F(OrderFollowUp, TheCompositionTakesTheChosenFormulaOnceAndSkipsACancelledPick) {
  open_for(suite::ChangeRecord);
  user.press("?BUTTON9:2");
  // Only the screws have formulas.
  EXPECT_EQ(user.title(), "Elegir Fórmula de TOR-10");
  user.pick("F1");
  // The quantities stay at 0 although the formula says 1 of each: the clerk completes them by
  // hand.
  EXPECT_EQ(components(), (Rows{{"1", "ADH-25", "F1", "0.0000", "Tarugo"}, {"1", "MOT-05", "F1", "0.0000", ""}}));
  EXPECT_EQ(db.rows("select observacion from cbtes_items where item = 1"), (Rows{{"Armar en bolsas de diez."}}));
  EXPECT_THAT(user.column("?LIST", "Unid.Med."), ElementsAre("Unidad", "Unidad"));
  // The common dates no longer apply.
  EXPECT_FALSE(user.is_enabled("?LOC:FECHA_INICIO:2"));

  // Picking the formula again overwrites an observation written by hand, but does not add its
  // components a second time.
  db.execute("update cbtes_items set observacion = 'a mano' where item = 1");
  user.press("?BUTTON9:2");
  user.pick("F1");
  EXPECT_EQ(components().size(), 2U);
  EXPECT_EQ(db.rows("select observacion from cbtes_items where item = 1"), (Rows{{"Armar en bolsas de diez."}}));

  user.press("?BUTTON9:2");
  // Closing the list without a choice leaves the components of the earlier pick in place.
  user.close();
  EXPECT_EQ(components().size(), 2U);
}

TEST_F(OrderFollowUp, AComponentThatCannotBeAddedIsToldAndItsLineLeftAsItWas) {
  open_for(suite::ChangeRecord);
  // Of the two components only ADH-25 fails; MOT-05 could be inserted. An empty table afterwards
  // means that the formula is taken whole or not at all, and the line does not get its observation
  // either.
  db.fail_when([](std::string_view statement) {
    return lower(statement).starts_with("insert into cbtes_items_comp") &&
           lower(statement).find("mot-05") == std::string::npos;
  });
  user.press("?BUTTON9:2");
  user.pick("F1");
  EXPECT_THAT(user.answer(), HasSubstr("Error al agregar el componente ADH-25 a Cbtes_Items_Comp (item 1, TOR-10)."));
  db.fail_when({});
  EXPECT_TRUE(components().empty());
  EXPECT_EQ(db.rows("select coalesce(observacion, '') from cbtes_items where item = 1"), (Rows{{""}}));
}

TEST_F(OrderFollowUp, ComponentsAreCompletedByHand) {
  open_for(suite::ChangeRecord);
  user.press("?BUTTON9:2");
  user.pick("F1");
  // Rows count from 0, so this is the second component, MOT-05, as the quantity of 4 stored below
  // confirms.
  user.click("?LIST", 1);
  user.press("?CHANGE");
  user.type("?CBTIC:CANTIDAD", "4");
  user.type("?CBTIC:CANTIDAD_ALFA", "cuatro");
  user.press("?OK");
  user.press("?INSERT");
  // A component added by hand is proposed under the formula already in use, so the clerk types
  // just the product.
  EXPECT_EQ(user.shown("?CBTIC:ID_FORMULA"), "F1");
  user.type("?CBTIC:ID_PRODUCTO", "MAN-01");
  user.press("?OK");
  EXPECT_EQ(db.rows("select id_producto, cantidad, cantidad_alfa from cbtes_items_comp order by id_producto"),
            (Rows{{"ADH-25", "0.0000", ""}, {"MAN-01", "0.0000", ""}, {"MOT-05", "4.0000", "cuatro"}}));
}

TEST_F(OrderFollowUp, WithoutAnOrderNothingOpens) {
  start([](suite::Context& context) {
    // Id 0 stands for no order: the clerk gets a message, no window opens and the caller sees a
    // cancelled request.
    context.handover.id_trans = 0;
    pedidos_actualizar_ficha(context);
  });
  EXPECT_EQ(user.answer(), "No se encontró el pedido a actualizar.");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCancelled);
}

}  // namespace
}  // namespace zelvor::sales
