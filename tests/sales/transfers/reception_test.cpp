/*
 * Drives the transfer reception screen as a clerk would, then checks the tables, the browse and
 * the books. The fixture makes the seeded transfer one that can be received. A test opens its
 * items, marks them by button, Space or barcode and presses Recepcionar, which writes a TI2
 * voucher, links its lines to the transfer lines they draw on and lowers what is open there.
 * Expected quantities rest on the three seeded lines of 2, 3 and 4. Tests that play another
 * workstation change the database after the screen has read it, so that order must be kept.
 */
#include <gmock/gmock.h>

#include "suite/data/products.h"
#include "support/audit/audit.h"
#include "tables/cbtes.h"
#include "transfer_test.h"

namespace zelvor::testing {
namespace {

using ::testing::IsEmpty;

class Reception : public TransferTest {
 protected:
  // The base class seeds the transfer in state 8, which the reception browse does not list; state
  // 12 brings it in.
  Reception() { db.execute("update cbtes set id_estado_cbte = 12 where id_trans = ?", transfer); }

  // The left join keeps an incoming line that has no link, with nulls in its last three columns,
  // so a lost link shows as a wrong row and not as a missing one. Ordering by item alone gives a
  // fixed order for a single voucher only.
  Rows received() {
    return db.rows(
        "select i.id_producto, i.lote, i.cantidad, i.cantidad_saldo, i.flag_qa, i.id_estado_cbte, i.fecha_venc,"
        " i.observacion, a.id_trans, a.item, a.cantidad from cbtes_items i join cbtes c on c.id_trans = i.id_trans"
        " left join cbtes_aplica a on a.id_trans_d = i.id_trans and a.item_d = i.item"
        " where c.id_tipo_cbte = 'TI2' order by i.item");
  }
  Rows open_on_transfer() {
    return db.rows("select cantidad_saldo from cbtes_items where id_trans = ? order by item", transfer);
  }
  Rows state() { return db.rows("select id_estado_cbte from cbtes where id_trans = ?", transfer); }
};

TEST_F(Reception, ScannedUnitsGoInOnTheFirstLotWithRoomAndTheStockMoves) {
  // With 0 as the type's own state, the voucher and its lines are expected in the 2 of
  // Est_Inic_Tran_Ing.
  db.execute("update cbtes_tipos set proximo_nro = 41, id_estado_cbte = 0 where id_tipo_cbte = 'TI2'");
  db.set_parameter("Est_Inic_Tran_Ing", 2);
  select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
  // What the clerk had copied stays there.
  EXPECT_EQ(user.screen.clipboard(), "");
  user.press("Ingresar Códigos de Barra");
  // Two units fill L-1 and leave it at 0; the third goes to L-2 and leaves 3 - 1 = 2. The
  // unscanned TOR-10 line still shows its open 4 as quantity, yet is not received.
  scan("ADH-25", 3);
  user.press("Aceptar");
  EXPECT_EQ(user.rows("?DETALLE", {"Lote", "Cantidad", "Cant.Saldo"}),
            (Rows{{"L-1", "2,00", "0,00"}, {"L-2", "1,00", "2,00"}, {"", "4,00", "4,00"}}));
  user.press(" Recepcionar");
  EXPECT_EQ(user.answer(), "Comprobante Ingreso generado correctamente");

  EXPECT_EQ(received(),
            (Rows{{"ADH-25", "L-1", "2.0000", "2.0000", "A", "2", "2027-06-30", "Frágil", "1001", "1", "2.0000"},
                  {"ADH-25", "L-2", "1.0000", "1.0000", "A", "2", "2027-12-31", "", "1001", "2", "1.0000"}}));
  // The origin is 1000, the voucher that took the goods out, and not the transfer 1001. Its id is
  // also appended to the transfer's remark.
  EXPECT_EQ(db.rows("select comprobante_nro, id_estado_cbte, id_dep_fisico, id_dep_logico, id_trans_origen,"
                    " observacion, id_sucursal, id_cond_pago from cbtes where id_tipo_cbte = 'TI2'"),
            (Rows{{"41", "2", "ROS", "ROS", "1000", "Reposición Transac.: 1000", "2", "NULL"}}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'TI2'"), (Rows{{"42"}}));
  EXPECT_EQ(open_on_transfer(), (Rows{{"0.0000"}, {"2.0000"}, {"4.0000"}}));
  // 2 + 4 = 6 units are still open, so the transfer is only partly received, and the browse must
  // show that without being reopened.
  EXPECT_EQ(state(), (Rows{{"4"}}));
  EXPECT_EQ(user.selected("?BROWSE:1", "Estado"), "Parcial");
  EXPECT_EQ(user.column("?LIST", "Pendiente"), (Texts{"0,00", "2,00", "4,00"}));
  EXPECT_EQ(suite::produc_stock_deposito(context(), "ADH-25", {}, "ROS", "ROS"), 3);
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
}

TEST_F(Reception, MarkingAllAfterAScanReceivesNoMoreThanIsOpenAndTheRestFulfilsIt) {
  select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
  user.press("Ingresar Códigos de Barra");
  scan("TOR-10");
  user.press("Aceptar");
  // One TOR-10 is marked by now. Marking all raises that line to its open 4 instead of adding 4 to
  // the 1, so the next scan is one too many and changes nothing.
  user.press("Marcar Todos");
  user.press("Ingresar Códigos de Barra");
  user.scan("TOR-10");
  EXPECT_EQ(user.answer(), "Atención: el producto: TOR-10 supera la cantidad pedida. Reingréselo.");
  user.press("Aceptar");
  EXPECT_EQ(user.column("?DETALLE", "Cantidad"), (Texts{"2,00", "3,00", "4,00"}));
  user.press(" Recepcionar");
  user.answer();
  EXPECT_EQ(open_on_transfer(), (Rows{{"0.0000"}, {"0.0000"}, {"0.0000"}}));
  EXPECT_EQ(state(), (Rows{{"2"}}));
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
}

TEST_F(Reception, RefusesWhatCannotBeReceivedAndWritesNothing) {
  // The last case calls add_transfer, which inserts two rows here itself, hence the + 2 at the
  // end. A refused reception that used up an id would make the count larger.
  const int dispatched = db.sql.value<int>("select count(*) from transacciones");
  struct Case {
    std::string setup, message;
  };
  // The cases share one database. The setup "other" is not SQL: it picks the branch that adds a
  // second transfer. The first case has no setup and leaves its items unmarked.
  for (const Case& it :
       {Case{"", "No hay items marcados para recepcionar."},
        Case{"update cbtes set id_dep_logico = 'XXX' where id_trans = 1001",
             "Tipo de Comprobante Ingreso no encontrado"},
        Case{"other", "Los items marcados van a distintos depósitos: recepcione cada uno por separado."}}) {
    SCOPED_TRACE(it.message);
    if (it.setup == "other") {
      // This transfer goes to CEN and the seeded one to ROS. Marking all in the browse tags both,
      // so that their lines meet in one selection.
      add_transfer(suite::Est_Cbte_Despachado, "CEN", "MOT-05", 1);
      open("TRASNFERENCIASDEPO:RECEPCION");
      user.press("Marcar Todos");
      user.press("Seleccionar Items");
    } else {
      if (!it.setup.empty()) db.execute(it.setup);
      select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
    }
    if (!it.message.starts_with("No hay")) user.press("Marcar Todos");
    user.press(" Recepcionar");
    EXPECT_EQ(user.answer(), it.message);
    // The refusal ends the selection too.
    EXPECT_EQ(user.title(), "Recepción de Transferencias de Mercadería");
    user.press("Salir");
    // Takes back the XXX of the second case, so that the third really has ROS and CEN as its two
    // warehouses.
    db.execute("update cbtes set id_dep_logico = 'ROS' where id_trans = 1001");
  }
  EXPECT_EQ(db.sql.value<int>("select count(*) from transacciones"), dispatched + 2);
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte starting 'TI'"), (Rows{{"0"}}));
}

// Space marks a line as the button does, asking its quantity, and Space again takes the mark off.
TEST_F(Reception, SpaceMarksAndUnmarksTheHighlightedLine) {
  select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
  // The highlight starts on lot L-1 with 2 open. Typing 1 marks part of it, and taking the mark
  // off must bring back the full 2. Up puts the highlight on that line before each reading.
  EXPECT_EQ(user.selected("?DETALLE", "Cantidad"), "2,00");
  user.key(ui::keys::space);
  user.type("?GLO:CANTIDAD", "1");
  user.key(ui::keys::enter);
  user.key(ui::keys::up);
  EXPECT_EQ(user.selected("?DETALLE", "Cantidad"), "1,00");
  user.key(ui::keys::space);
  user.key(ui::keys::up);
  EXPECT_EQ(user.selected("?DETALLE", "Cantidad"), "2,00");
}

// Where it is allowed, more than is open may arrive: the origin line then has nothing open, never less.
TEST_F(Reception, MoreThanIsOpenLeavesTheOriginLineAtNothing) {
  db.set_parameter("Super_Cant_Pedi", 1);
  select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
  user.press("Marcar Item");
  user.type("?GLO:CANTIDAD", "5");
  user.press("Aceptar");
  EXPECT_EQ(user.answer(), "Atención: esta facturando una cantidad mayor a la del Pedido");
  user.press(" Recepcionar");
  EXPECT_EQ(user.answer(), "Comprobante Ingreso generado correctamente");
  EXPECT_EQ(db.rows("select i.item, i.lote, i.cantidad, i.cantidad_saldo from cbtes_items i join cbtes c"
                    " on c.id_trans = i.id_trans where c.id_tipo_cbte = 'TI2'"),
            (Rows{{"1", "L-1", "5.0000", "5.0000"}}));
  // Taking 5 from 2 would give -3, but the line stops at 0. The surplus is not taken from L-2, the
  // other lot of the same product, which keeps its 3.
  EXPECT_EQ(open_on_transfer(), (Rows{{"0.0000"}, {"3.0000"}, {"4.0000"}}));
  EXPECT_EQ(state(), (Rows{{"4"}}));
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
}

// An incoming type with warehouses of its own puts the goods there, not in the transfer's.
TEST_F(Reception, TheIncomingTypesOwnWarehousesWin) {
  db.execute("insert into dep_fisicos values ('RS2', 'Depósito Rosario 2')");
  db.execute("insert into dep_logicos values ('RS2', 'RSV', 'Rosario 2 - Venta')");
  db.execute("update cbtes_tipos set id_dep_fisico = 'RS2', id_dep_logico = 'RSV' where id_tipo_cbte = 'TI2'");
  select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
  user.press("Marcar Todos");
  user.press(" Recepcionar");
  user.answer();
  EXPECT_EQ(db.rows("select id_dep_fisico, id_dep_logico from cbtes where id_tipo_cbte = 'TI2'"),
            (Rows{{"RS2", "RSV"}}));
}

// Two transfers to one warehouse make one incoming voucher, whose header follows the one loaded last; each line draws
// on its own origin.
TEST_F(Reception, TwoTransfersToOneWarehouseMakeOneVoucher) {
  // The new ids depend on the highest one in use: if that is 1001, the transfer is 1003 and the
  // voucher that takes its goods out 1002, which is why other - 1 is expected below.
  const int other = add_transfer(suite::Est_Cbte_Despachado, "ROS", "MOT-05", 1);
  db.execute("update cbtes set observacion = 'Urgente' where id_trans = ?", other);
  open("TRASNFERENCIASDEPO:RECEPCION");
  user.press("Marcar Todos");
  user.press("Seleccionar Items");
  user.press("Marcar Todos");
  user.press(" Recepcionar");
  EXPECT_EQ(user.answer(), "Comprobante Ingreso generado correctamente");
  EXPECT_EQ(db.rows("select id_trans_origen, observacion from cbtes where id_tipo_cbte = 'TI2'"),
            (Rows{{std::to_string(other - 1), "Urgente Transac.: " + std::to_string(other - 1)}}));
  // Item numbers start at 1 in each transfer, so a link needs both id_trans and item to tell the
  // first line of one transfer from the first line of the other.
  EXPECT_EQ(db.rows("select a.id_trans, a.item, i.id_producto, i.cantidad from cbtes_aplica a join cbtes_items i"
                    " on i.id_trans = a.id_trans_d and i.item = a.item_d order by a.id_trans, a.item"),
            (Rows{{"1001", "1", "ADH-25", "2.0000"},
                  {"1001", "2", "ADH-25", "3.0000"},
                  {"1001", "3", "TOR-10", "4.0000"},
                  {std::to_string(other), "1", "MOT-05", "1.0000"}}));
  EXPECT_EQ(db.rows("select id_estado_cbte from cbtes where id_trans in (?, ?) order by id_trans", transfer, other),
            (Rows{{"2"}, {"2"}}));
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
}

TEST_F(Reception, GoodsForTheSiteThatServesCustomersGoToItsWarehouse) {
  struct Case {
    std::string sede_serv_cli;
    int id_sede;
    std::string id_dep_logico;
  };
  // Only the last case, where the parameter and the transfer's id_sede are both 999, sends the
  // goods to warehouse 999. With the parameter at 999 and the transfer's site at 0 they still go
  // to ROS.
  for (const Case& it : {Case{"", 0, "ROS"}, Case{"999", 0, "ROS"}, Case{"999", 999, "999"}}) {
    SCOPED_TRACE(it.id_dep_logico);
    // Every pass receives the same transfer again, so the links, the open quantities and the state
    // that the pass before changed are put back first.
    db.execute("delete from cbtes_aplica");
    db.execute("update cbtes_items set cantidad_saldo = cantidad");
    db.execute("update cbtes set id_sede = ?, id_estado_cbte = 12 where id_trans = ?", it.id_sede, transfer);
    db.set_parameter("SEDE_SERV_CLI", it.sede_serv_cli);
    restart();
    select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
    user.press("Marcar Todos");
    user.press(" Recepcionar");
    user.answer();
    // Vouchers of earlier passes stay in the table, so the one with the highest id_trans is read,
    // the one just made.
    EXPECT_EQ(db.rows("select first 1 id_dep_logico from cbtes where id_tipo_cbte = 'TI2' order by id_trans desc"),
              (Rows{{it.id_dep_logico}}));
  }
}

TEST_F(Reception, GoodsThatAnotherWorkstationReceivedMeanwhileAreNotReceivedAgain) {
  select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
  user.press("Marcar Todos");
  // The screen has 4 marked for item 3 while only 1 is still open. The reception is refused as a
  // whole: items 1 and 2, which did not change, keep their 2 and 3 open as well.
  db.execute("update cbtes_items set cantidad_saldo = 1 where id_trans = ? and item = 3", transfer);
  user.press(" Recepcionar");
  EXPECT_EQ(user.answer(), "Otro puesto ya recepcionó items de esta transferencia. Vuelva a seleccionarlos.");
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'TI2'"), (Rows{{"0"}}));
  EXPECT_EQ(open_on_transfer(), (Rows{{"2.0000"}, {"3.0000"}, {"1.0000"}}));
}

// Locks are taken in the order of every save, the counter before what the voucher takes from: another workstation
// that holds the incoming type's counter and then comes to the transfer waits on no reception that holds the
// transfer and waits for that counter. As the reception goes for the counter, the transfer is free for another.
TEST_F(Reception, TakesTheCounterBeforeItHoldsTheTransfer) {
  select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
  user.press("Marcar Todos");
  // Empty until the counter's lock is seen, so the final expectation also fails when the probe has
  // never run.
  std::optional<bool> transfer_was_free;
  bool probing = false;
  // The hook serves as a place to look in from while the reception is under way. It returns false
  // on every path, so no statement is made to fail.
  db.fail_when([&](std::string_view statement) {
    const std::string text = lower(statement);
    // The probe runs once, at the first locking read of cbtes_tipos. The probing flag keeps the
    // probe's own statements from starting another one, should they pass through this hook.
    if (probing || transfer_was_free || text.find(" from cbtes_tipos ") == std::string::npos ||
        !text.ends_with(" with lock")) {
      return false;
    }
    probing = true;
    // The reception stands still while the hook runs, so a lock it held could not be released
    // meanwhile. Without waiting, the probe gets an error at once instead of hanging the test.
    db.sql.set_options({.lock_timeout_seconds = 0});
    {
      // The inner block ends the probe's transaction before the reception goes on to need the same
      // row.
      const db::Transaction other(db.sql);
      try {
        transfer_was_free = db.sql.lock<Cbtes>(transfer).has_value();
      } catch (const db::DatabaseError& error) {
        transfer_was_free = false;
        ADD_FAILURE() << "The transfer was held as the reception went for the counter: " << error.what();
      }
    }
    db.sql.set_options({});
    probing = false;
    return false;
  });
  user.press(" Recepcionar");
  EXPECT_EQ(user.answer(), "Comprobante Ingreso generado correctamente");
  EXPECT_EQ(transfer_was_free, true);
  EXPECT_EQ(open_on_transfer(), (Rows{{"0.0000"}, {"0.0000"}, {"0.0000"}}));
}

// A transfer voided by another workstation after its items were listed takes no goods in, and the browse leaves it
// void: it is not made fulfilled or partly so by what its lines still have open.
TEST_F(Reception, ATransferVoidedMeanwhileIsNotReceived) {
  struct Case {
    bool voided;
    std::string message;
    Rows state, open, incoming;
  };
  // The voided case has to come first: it leaves the lines as they were, while the other one runs
  // the same steps without the voiding and uses up the open quantities and number 41.
  for (const Case& it : {Case{true,
                              "La transferencia 7 fue anulada mientras tanto: no puede recepcionarse.",
                              {{"3"}},
                              {{"2.0000"}, {"3.0000"}, {"1.0000"}},
                              {{"0", "41"}}},
                         Case{false,
                              "Comprobante Ingreso generado correctamente",
                              {{"2"}},
                              {{"0.0000"}, {"0.0000"}, {"0.0000"}},
                              {{"1", "42"}}}}) {
    SCOPED_TRACE(it.message);
    // Three of the four TOR-10 are in already; the voucher that took them does not matter here.
    db.execute("update cbtes set id_estado_cbte = 4 where id_trans = ?", transfer);
    db.execute("update cbtes_items set cantidad_saldo = 1 where id_trans = ? and item = 3", transfer);
    db.execute("update cbtes_tipos set proximo_nro = 41 where id_tipo_cbte = 'TI2'");
    const int transactions = db.sql.value<int>("select count(*) from transacciones");
    select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
    user.press("Marcar Todos");
    // The items are listed and marked by now, so only a look at the stored state during the
    // reception itself can notice the voiding.
    if (it.voided) db.execute("update cbtes set id_estado_cbte = 3 where id_trans = ?", transfer);
    user.press(" Recepcionar");
    EXPECT_EQ(user.answer(), it.message);
    EXPECT_EQ(state(), it.state);
    EXPECT_EQ(open_on_transfer(), it.open);
    // count(c.id_trans) skips the null that the left join gives when there is no voucher, so that
    // case reads 0. The max is there because the query aggregates; the type has one counter.
    EXPECT_EQ(db.rows("select count(c.id_trans), max(t.proximo_nro) from cbtes_tipos t left join cbtes c"
                      " on c.id_tipo_cbte = t.id_tipo_cbte where t.id_tipo_cbte = 'TI2'"),
              it.incoming);
    EXPECT_EQ(db.sql.value<int>("select count(*) from transacciones"), transactions + (it.voided ? 0 : 1));
    user.press("Salir");
  }
}

TEST_F(Reception, OnlyADispatchedTransferIsReceived) {
  db.execute("update cbtes set id_estado_cbte = 8 where id_trans = ?", transfer);
  db.execute("update cbtes_tipos set id_sucursal = 0 where id_tipo_cbte = 'TRA'");
  open("TRASNFERENCIASDEPO:RECEPCION");
  EXPECT_THAT(user.column("?BROWSE:1", "Trans"), IsEmpty());
  // In state 8 the transfer belongs to the dispatch browse instead. Opening its items and
  // cancelling must leave it listed there.
  open("TRASNFERENCIASDEPO:DESPACHO");
  user.press("Seleccionar Items");
  user.press("Cancelar");
  EXPECT_EQ(user.column("?BROWSE:1", "Trans"), (Texts{"1001"}));
}

TEST_F(Reception, BackToPendingWaitsUntilNoLiveVoucherHasReceivedTheGoods) {
  select_items("TRASNFERENCIASDEPO:RECEPCION", transfer);
  user.press("Marcar Todos");
  user.press(" Recepcionar");
  user.answer();
  user.tab("Por Estado Completo");
  user.select_row("?BROWSE:1", "1001");
  user.press("Volver a Pendiente");
  EXPECT_EQ(user.answer(), "El Comprobante tiene recepciones vigentes: anúlelas antes de volverlo a pendiente.");
  EXPECT_EQ(state(), (Rows{{"2"}}));

  // This changes the voucher's state only and gives nothing back to the transfer, so the 2, 3 and
  // 4 found open below are restored by the button.
  db.execute("update cbtes set id_estado_cbte = 3 where id_tipo_cbte = 'TI2'");
  user.press("Volver a Pendiente");
  EXPECT_EQ(user.answer(), "Comprobante actualizado con éxito");
  EXPECT_EQ(state(), (Rows{{"12"}}));
  EXPECT_EQ(open_on_transfer(), (Rows{{"2.0000"}, {"3.0000"}, {"4.0000"}}));
  EXPECT_THAT(user.column("?BROWSE:1", "Trans"), IsEmpty());
}

// A fulfilled transfer voided by another workstation after it was listed is not dispatched again, nor its lines
// opened.
TEST_F(Reception, BackToPendingLeavesATransferVoidedMeanwhile) {
  struct Case {
    bool voided;
    std::string message;
    Rows state, open;
  };
  for (const Case& it :
       {Case{true,
             "La transferencia fue anulada mientras tanto: no puede volver a pendiente.",
             {{"3"}},
             {{"0.0000"}, {"0.0000"}, {"0.0000"}}},
        Case{false, "Comprobante actualizado con éxito", {{"12"}}, {{"2.0000"}, {"3.0000"}, {"4.0000"}}}}) {
    SCOPED_TRACE(it.message);
    // Makes a fulfilled transfer by hand, without an incoming voucher, so the refusal over live
    // receptions does not come into play. Both values are written on each pass because the first
    // one ends in state 3.
    db.execute("update cbtes set id_estado_cbte = 2 where id_trans = ?", transfer);
    db.execute("update cbtes_items set cantidad_saldo = 0 where id_trans = ?", transfer);
    open("TRASNFERENCIASDEPO:RECEPCION");
    user.tab("Por Estado Completo");
    user.select_row("?BROWSE:1", "1001");
    if (it.voided) db.execute("update cbtes set id_estado_cbte = 3 where id_trans = ?", transfer);
    user.press("Volver a Pendiente");
    EXPECT_EQ(user.answer(), it.message);
    EXPECT_EQ(state(), it.state);
    EXPECT_EQ(open_on_transfer(), it.open);
    user.press("Salir");
  }
}

}  // namespace
}  // namespace zelvor::testing
