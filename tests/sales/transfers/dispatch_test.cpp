#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "sales/transfers/transfer_dispatch.h"
#include "sales/voucher_dialogs/open_items.h"
#include "support/audit/audit.h"
#include "support/reports/report_text.h"
#include "transfer_test.h"

namespace zelvor::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Dispatch : public TransferTest {
 protected:
  void dispatch_by(const std::string& carrier) {
    user.type("?LOC:ID_USUARIO_TRANSPORTA", carrier);
    user.press("Despachar");
  }
  Rows state_of(int id_trans) {
    return db.rows("select id_estado_cbte, id_sucursal from cbtes where id_trans = ?", id_trans);
  }
};

TEST_F(Dispatch, EveryScannedUnitCountsOnTheFirstLineWithRoomAndTheCompanionIsPrinted) {
  db.execute("update cbtes_tipos set cant_copias = 2 where id_tipo_cbte = 'TRS'");
  db.execute("update cbtes_tipos set id_sucursal = 2 where id_tipo_cbte = 'TRA'");
  db.execute("insert into productos_cbarras values ('7790001000017', 'TOR-10')");
  select_items("TRASNFERENCIASDEPO:DESPACHO", transfer);
  user.press("Ingresar Códigos de Barra");
  EXPECT_EQ(user.rows("?ADESPACHAR", {"Producto", "Cantidad", "Saldo"}),
            (Rows{{"ADH-25", "2", "2"}, {"ADH-25", "3", "3"}, {"TOR-10", "4", "4"}}));
  scan("ADH-25", 6);
  EXPECT_EQ(user.answer(), "Atención: el producto: ADH-25 supera la cantidad pedida. Reingréselo.");
  scan("7790001000017", 3);
  EXPECT_EQ(user.column("?ADESPACHAR", "Saldo"), (Texts{"0", "0", "1"}));
  user.press("Aceptar");
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Lote", "Cantidad"}),
            (Rows{{"ADH-25", "L-1", "2,00"}, {"ADH-25", "L-2", "3,00"}, {"TOR-10", "", "1,00"}}));

  // Refused, the selection ends, and the clerk starts it again from the browse.
  dispatch_by("2");
  EXPECT_EQ(user.answer(), "Deben despacharse todos los Items. Comprobante NO Despachado");
  EXPECT_EQ(user.title(), "Despacho de Transferencias de Mercadería");
  EXPECT_EQ(state_of(transfer), (Rows{{"8", "1"}}));
  EXPECT_THAT(db.rows("select * from cbtes_procesos"), IsEmpty());

  user.press("Seleccionar Items");
  user.press("Ingresar Códigos de Barra");
  scan("ADH-25", 5);
  // Once read as a barcode, the field holds the product, and the refusals name it.
  scan("7790001000017", 5);
  EXPECT_EQ(user.answer(), "Atención: el producto: TOR-10 supera la cantidad pedida. Reingréselo.");
  user.scan("2000000000022");
  EXPECT_EQ(user.answer(), "Atención: el producto: MOT-05 inexistente.");
  EXPECT_EQ(user.shown("?LOC:CODIGO"), "");
  user.press("Aceptar");
  dispatch_by("2");
  EXPECT_EQ(user.answer(), "Proceso de despacho finalizado.");

  EXPECT_EQ(state_of(transfer), (Rows{{"12", "2"}}));
  EXPECT_EQ(db.rows("select id_trans, tipo, estado, id_usuario, fecha = fecha_estado from cbtes_procesos"),
            (Rows{{"1001", "T", "P", "2", "1"}}));
  ASSERT_EQ(user.screen.printed().size(), 2);
  const ui::Report printed = user.screen.printed().front().report;
  EXPECT_THAT(lines_of(printed.rows), ElementsAre("ADH-25 | Adhesivo\nLote: L-1 - Vto.: 30/06/2027 | 2,00",
                                                  "ADH-25 | Adhesivo\nLote: L-2 - Vto.: 31/12/2027 | 3,00",
                                                  "TOR-10 | Tornillo | 4,00", "Observaciones", "Reposición"));
  EXPECT_THAT(text_of(printed),
              AllOf(HasSubstr("SALIDA POR TRANSFERENCIA"), HasSubstr("Desde: | CEN - Central - Venta"),
                    HasSubstr("Hacia: | ROS - Rosario - Venta"), HasSubstr("Transferencia: | 1001"),
                    HasSubstr("Transportado por: | Ledesma Bruno")));
  EXPECT_EQ(db.rows("select sum(cantidad_saldo) from cbtes_items where id_trans = ?", transfer), (Rows{{"9.0000"}}));
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
}

TEST_F(Dispatch, EachTaggedTransferIsDispatched) {
  const int other = add_transfer(suite::Est_Cbte_A_Despachar, "ROS", "MOT-05", 1);
  db.execute("delete from cbtes where id_trans = ?", other - 1);
  open("TRASNFERENCIASDEPO:DESPACHO");
  user.press("Marcar Todos");
  user.press("Seleccionar Items");
  user.press("Marcar Todos");
  dispatch_by("1");
  // Without the voucher before it, the second goes unprinted, but the first is printed.
  EXPECT_EQ(user.answer(), "Proceso de despacho finalizado.");
  EXPECT_EQ(user.screen.printed().size(), 1);
  EXPECT_EQ(state_of(transfer), (Rows{{"12", "1"}}));
  EXPECT_EQ(state_of(other), (Rows{{"12", "1"}}));
  EXPECT_EQ(db.rows("select count(*) from cbtes_procesos"), (Rows{{"2"}}));
}

// The companion is printed as many times as its type asks, none at all included; without a companion the dispatch
// goes quietly.
TEST_F(Dispatch, TheCompanionIsPrintedAsOftenAsItsTypeAsks) {
  struct Case {
    std::string setup, answer;
  };
  for (const Case& it :
       {Case{"update cbtes_tipos set cant_copias = 0 where id_tipo_cbte = 'TRS'", "Proceso de despacho finalizado."},
        Case{"delete from cbtes where id_trans = 1000", ""}}) {
    SCOPED_TRACE(it.setup);
    db.execute("update cbtes set id_estado_cbte = 8 where id_trans = ?", transfer);
    db.execute("delete from cbtes_procesos");
    db.execute(it.setup);
    restart();
    select_items("TRASNFERENCIASDEPO:DESPACHO", transfer);
    user.press("Marcar Todos");
    dispatch_by("2");
    EXPECT_EQ(user.has_message() ? user.answer() : "", it.answer);
    EXPECT_TRUE(user.screen.printed().empty());
    EXPECT_EQ(state_of(transfer), (Rows{{"12", "1"}}));
    EXPECT_EQ(db.rows("select id_trans, id_usuario from cbtes_procesos"), (Rows{{"1001", "2"}}));
  }
}

// A transfer voided by another workstation after it was listed is not dispatched, and the browse leaves it void
// whatever its lines still have open. One received in part goes back to partly so once dispatched again.
TEST_F(Dispatch, ATransferVoidedMeanwhileIsNotDispatched) {
  struct Case {
    bool voided;
    std::string message;
    Rows state, carriers;
  };
  for (const Case& it :
       {Case{true, "La transferencia 7 fue anulada mientras tanto. Comprobante NO Despachado", {{"3", "1"}}, {{"0"}}},
        Case{false, "Proceso de despacho finalizado.", {{"4", "1"}}, {{"1"}}}}) {
    SCOPED_TRACE(it.message);
    db.execute("update cbtes set id_estado_cbte = 4 where id_trans = ?", transfer);
    db.execute("update cbtes_items set cantidad_saldo = 1 where id_trans = ? and item = 3", transfer);
    select_items("TRASNFERENCIASDEPO:DESPACHO", transfer);
    user.press("Marcar Todos");
    if (it.voided) db.execute("update cbtes set id_estado_cbte = 3 where id_trans = ?", transfer);
    dispatch_by("1");
    EXPECT_EQ(user.answer(), it.message);
    EXPECT_EQ(state_of(transfer), it.state);
    EXPECT_EQ(db.rows("select count(*) from cbtes_procesos"), it.carriers);
    user.press("Salir");
  }
}

TEST_F(Dispatch, NeedsACarrierWhoIsAUser) {
  select_items("TRASNFERENCIASDEPO:DESPACHO", transfer);
  user.press("Marcar Todos");
  user.press("Despachar");
  EXPECT_EQ(user.answer(), "Debe ingresar el transportista");
  EXPECT_EQ(user.focused(), "?LOC:ID_USUARIO_TRANSPORTA");
  // A number that is no user, even one that is a user once cut to 16 bits, opens the pick list.
  user.type("?LOC:ID_USUARIO_TRANSPORTA", "65537");
  EXPECT_EQ(user.title(), "Elegir Usuario");
  user.press("Cancelar");
  EXPECT_EQ(user.shown("?LOC:USUARIO_NOMBRE"), "");
  user.type("?LOC:ID_USUARIO_TRANSPORTA", "2");
  EXPECT_EQ(user.shown("?LOC:USUARIO_NOMBRE"), "Ledesma Bruno");
  user.press("Cancelar");
  EXPECT_EQ(state_of(transfer), (Rows{{"8", "1"}}));
}

TEST_F(Dispatch, ItemsAreMarkedOneByOneOrByColour) {
  db.execute("insert into tab_colores values ('R', 'Rojo')");
  db.execute("update productos set id_color = 'R' where id_producto = 'TOR-10'");
  db.execute("update productos set id_color = null where id_producto = 'ADH-25'");
  db.execute("delete from tab_colores where id_color = ''");
  select_items("TRASNFERENCIASDEPO:DESPACHO", transfer);
  EXPECT_EQ(user.column("?DETALLE", "Lista"), (Texts{"", "", "Rojo"}));
  user.click("?DETALLE", 2);
  user.press("Marcar Lista");
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Lote"}), (Rows{{"ADH-25", "L-1"}, {"ADH-25", "L-2"}, {"TOR-10", ""}}));
  EXPECT_EQ(user.column("?DETALLE", "Cant.Saldo"), (Texts{"2,00", "3,00", "0,00"}));
  user.click("?DETALLE", 2);
  user.press("Desmarcar Item");
  EXPECT_EQ(user.column("?DETALLE", "Cant.Saldo"), (Texts{"2,00", "3,00", "4,00"}));
}

// A dispatch moves whole lines and writes no quantity (the first is 2 of ADH-25, lot L-1). More than the line has
// open is warned of and, with "Super_Cant_Pedi" 0, brought back to it, which marks the whole line; a part, or more
// where the company would let it stand, is refused with the reason, and the line stays unmarked with all of it still
// open.
TEST_F(Dispatch, MarkingOneItemTakesAllThatItHasOpenOrNothing) {
  const std::string more = "Atención: esta facturando una cantidad mayor a la del Pedido";
  const std::string refused = "Se despacha el item entero: 2,00 de ADH-25. El item queda sin marcar.";
  struct Case {
    int allowed;
    std::string typed;
    Texts answers, row;
  };
  for (const auto& [allowed, typed, answers, row] : {
           Case{0, "7", {more}, {"2,00", "0,00"}},
           Case{1, "7", {more, refused}, {"2,00", "2,00"}},
           Case{1, "99,999", {more, refused}, {"2,00", "2,00"}},
           Case{0, "1", {refused}, {"2,00", "2,00"}},
           Case{0, "2", {}, {"2,00", "0,00"}},
       }) {
    SCOPED_TRACE(concat(allowed, " ", typed));
    db.set_parameter("Super_Cant_Pedi", allowed);
    restart();
    select_items("TRASNFERENCIASDEPO:DESPACHO", transfer);
    user.press("Marcar Item");
    user.type("?GLO:CANTIDAD", typed);
    user.press("Aceptar");
    Texts told;
    while (user.has_message()) told.push_back(user.answer());
    EXPECT_EQ(told, answers);
    EXPECT_EQ(user.rows("?DETALLE", {"Cantidad", "Cant.Saldo"}).front(), row);
  }
  // Pressed again on a marked line, it unmarks it without asking.
  user.click("?DETALLE", 0);
  user.press("Marcar Item");
  EXPECT_EQ(user.rows("?DETALLE", {"Cantidad", "Cant.Saldo"}).front(), (Texts{"2,00", "2,00"}));

  // Two of the four TOR-10 scanned leave two still to count; marked by hand, the line is proposed whole.
  user.press("Ingresar Códigos de Barra");
  scan("TOR-10", 2);
  user.press("Aceptar");
  EXPECT_EQ(user.rows("?DETALLE", {"Cantidad", "Cant.Saldo"}).back(), (Texts{"2,00", "4,00"}));
  user.click("?DETALLE", 2);
  user.press("Marcar Item");
  user.press("Aceptar");
  EXPECT_FALSE(user.has_message());
  EXPECT_EQ(user.rows("?DETALLE", {"Cantidad", "Cant.Saldo"}).back(), (Texts{"4,00", "0,00"}));
}

// However the items came to be marked, the dispatch stores nothing unless each is marked whole.
TEST_F(Dispatch, ALineMarkedInPartIsNotDispatched) {
  start([](suite::Context& context) {
    sales::OpenItems items = sales::load_open_items(context, {transfer}, false);
    for (sales::OpenItem& item : items) sales::mark(item, item.abierta);
    sales::mark(items.back(), 1);
    sales::procesar_despacho(context, {transfer}, items, 2);
  });
  EXPECT_EQ(user.answer(),
            "Se despachan los items enteros: el item TOR-10 está marcado por 1,00 de 4,00. Comprobante NO Despachado");
  EXPECT_EQ(state_of(transfer), (Rows{{"8", "1"}}));
  EXPECT_THAT(db.rows("select * from cbtes_procesos"), IsEmpty());
  EXPECT_TRUE(user.screen.printed().empty());
}

TEST_F(Dispatch, TheButtonsOfAnEmptyListDoNothing) {
  db.execute("delete from cbtes_items");
  select_items("TRASNFERENCIASDEPO:DESPACHO", transfer);
  for (const char* button : {"Marcar Item", "Desmarcar Item", "Marcar Todos"}) user.press(button);
  user.press("Marcar Lista");
  EXPECT_EQ(user.answer(), "Debe seleccionar un item correspondiente a la lista a marcar");
}

}  // namespace
}  // namespace zelvor::testing
