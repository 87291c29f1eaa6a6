#include <gmock/gmock.h>

#include <thread>

#include "runtime/os.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "sales/orders/order_form.h"
#include "sales/pos/pos_form.h"
#include "sales/transfers/item_selection.h"
#include "server_test.h"
#include "suite/data/parameters.h"
#include "suite/data/tags.h"
#include "support/accounts/accounts.h"
#include "support/audit/audit.h"
#include "support/faults/failing_statements.h"

namespace zelvor::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

class Workstations : public ServerTest {
 protected:
  // All work as one user, whose first form stores their preferences: racing for that would be a refused statement.
  Workstations() {
    fill_in_invoice();
    abandon();
  }

  void fill_in_invoice() {
    open_selected({chosen(order_, 1, 1), chosen(order_, 2, 1)});
    user.pick("FAA");
    user.fill("?CBT:OBSERVACION", "mine");
  }

  // The books hold that invoice, once, and nothing else.
  void expect_only_my_invoice() {
    EXPECT_EQ(db.rows("select id_trans, comprobante_nro, observacion from cbtes where id_tipo_cbte = 'FAA'"),
              (Rows{{"2", "1", "mine"}}));
    EXPECT_EQ(open_quantities(), (Rows{{"1999"}, {"1599"}}));
  }

  // For this program as well as for the workstations started after: it reads its parameters once.
  void wait_for_locks(int seconds) {
    db.set_parameter("LockTimeOut", seconds);
    suite::reload_parameters(application());
  }

  Rows open_quantities() {
    return db.rows("select cast(cantidad_saldo as integer) from cbtes_items where id_trans = ? order by item", order_);
  }

  const int order_ = order({{"TOR-10", 2000, 100}, {"TOR-10", 1600, 80}});
};

TEST_F(Workstations, EightInvoiceOneOrderAtOnce) {
  constexpr int invoices_each = 200;
  Texts typed;
  for (int number = 1; number <= 8; ++number) {
    start_workstation("InvoicesTheSharedOrder", concat("INVOICES=", invoices_each));
    for (int count = 1; count <= invoices_each; ++count) typed.push_back(concat(number, "/", count));
  }
  wait_for_workstations();

  Texts stored;
  int changes_of_workstation = 0;
  for (const Cbtes& invoice : db.sql.select<Cbtes>(col(&Cbtes::id_tipo_cbte) == "FAA")) {
    if (!stored.empty() && stored.back().front() != invoice.observacion.str().front()) ++changes_of_workstation;
    stored.push_back(invoice.observacion);
    ASSERT_EQ(invoice.comprobante_nro, std::ssize(stored));
    ASSERT_EQ(invoice.id_trans, order_ + std::ssize(stored));
  }
  std::ranges::sort(typed);
  std::ranges::sort(stored);
  EXPECT_EQ(stored, typed);
  EXPECT_GT(changes_of_workstation, 100) << "They hardly worked at the same time";
  EXPECT_EQ(open_quantities(), (Rows{{"400"}, {"0"}}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'FAA'"), (Rows{{"1601"}}));
}

// Each takes part of the same order on its notes: no number is given twice, and the order lost just what was
// delivered.
TEST_F(Workstations, EightDeliverOneOrderAtOnce) {
  constexpr int notes_each = 25;
  // The note's form stores the user's preferences the first time.
  start([](suite::Context& context) {
    context.request = suite::InsertRecord;
    sales::remitos_ficha(context);
  });
  user.press("?CANCEL");
  for (int number = 1; number <= 8; ++number) start_workstation("DeliversTheSharedOrder", concat("NOTES=", notes_each));
  wait_for_workstations();

  EXPECT_EQ(db.rows("select count(*), count(distinct comprobante_nro) from cbtes where id_tipo_cbte = 'REM'"),
            (Rows{{"200", "200"}}));
  EXPECT_EQ(open_quantities(), (Rows{{"1800"}, {"1400"}}));
  EXPECT_EQ(db.rows("select i.item, cast(sum(n.cantidad) as integer) from cbtes_aplica l"
                    " join cbtes_items i on i.id_trans = l.id_trans and i.item = l.item"
                    " join cbtes_items n on n.id_trans = l.id_trans_d and n.item = l.item_d"
                    " where l.id_trans = ? group by i.item order by i.item",
                    order_),
            (Rows{{"1", "200"}, {"2", "200"}}));
}

// Each sale takes one number, one cash movement and one payment value of its own, whatever the others do meanwhile.
TEST_F(Workstations, EightSellAtTheCounterAtOnce) {
  constexpr int sales_each = 25;
  set_up_the_counter();
  // The form stores the user's preferences the first time.
  application().glo.id_periodo_caja.set(1);
  start([](suite::Context& context) { sales::open_sale(context, suite::InsertRecord); });
  user.press("?CANCEL");
  for (int number = 1; number <= 8; ++number) start_workstation("SellsAtTheCounter", concat("SALES=", sales_each));
  wait_for_workstations();

  EXPECT_EQ(db.rows("select count(*), count(distinct comprobante_nro), min(comprobante_nro), max(comprobante_nro), "
                    "count(distinct observacion), sum(imp_total) from cbtes where id_tipo_cbte = 'FAB'"),
            (Rows{{"200", "200", "1", "200", "200", "245200.00"}}));
  EXPECT_EQ(db.rows("select count(*), count(distinct m.id_trans), sum(m.importe) from cajas_mov m "
                    "join cbtes c on c.id_trans = m.id_trans and c.imp_total = m.importe"),
            (Rows{{"200", "200", "245200.00"}}));
  EXPECT_EQ(db.rows("select count(*), count(distinct v.id_trans) from valores v "
                    "join cbtes c on c.id_trans = v.id_trans and c.imp_total = v.importe"),
            (Rows{{"200", "200"}}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'FAB'"), (Rows{{"201"}}));
}

// The order's counter advances inside each save: no number is given twice, and none is skipped.
TEST_F(Workstations, EightEnterOrdersAtOnce) {
  constexpr int orders_each = 15;
  db.execute("update cbtes_tipos set proximo_nro = 5001 where id_tipo_cbte = 'PED'");
  // The order's form stores the user's preferences the first time.
  start([](suite::Context& context) {
    context.request = suite::InsertRecord;
    sales::pedidos_ficha(context);
  });
  user.press("?CANCEL");
  for (int number = 1; number <= 8; ++number) start_workstation("EntersOrders", concat("ORDERS=", orders_each));
  wait_for_workstations();

  EXPECT_EQ(db.rows("select count(*), count(distinct comprobante_nro), min(comprobante_nro), max(comprobante_nro)"
                    " from cbtes where id_tipo_cbte = 'PED' and comprobante_nro >= 5001"),
            (Rows{{"120", "120", "5001", "5120"}}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'PED'"), (Rows{{"5121"}}));
  EXPECT_EQ(db.rows("select count(*), cast(sum(i.cantidad_saldo) as integer) from cbtes c"
                    " join cbtes_items i on i.id_trans = c.id_trans"
                    " where c.id_tipo_cbte = 'PED' and c.comprobante_nro >= 5001"),
            (Rows{{"120", "240"}}));
}

TEST_F(Workstations, FourInvoiceOverlappingNotesAndEachNoteEndsFulfilled) {
  constexpr int invoices_each = 20;
  // Each note is in the sets of two workstations, which take one unit of each of its lines per invoice.
  const int first_note = newest_voucher() + 1;
  for (int note = 0; note < 8; ++note) {
    store({.id_tipo_cbte = "REM", .comprobante_nro = 9040 + note, .id_moneda = "PES"},
          {{"TOR-10", 2 * invoices_each, 100}, {"ADH-25", 2 * invoices_each, 200}});
  }
  for (int number = 1; number <= 4; ++number) {
    start_workstation("InvoicesTaggedNotes", concat("INVOICES=", invoices_each));
  }
  wait_for_workstations();

  EXPECT_EQ(db.rows("select i.id_trans, i.item from cbtes_items i where i.id_trans >= ? and i.id_trans < ? and"
                    " i.cantidad < (select sum(cantidad) from cbtes_aplica where id_trans = i.id_trans"
                    " and item = i.item)",
                    first_note, first_note + 8),
            Rows{});
  EXPECT_EQ(db.rows("select id_estado_cbte, count(*) from cbtes where id_trans >= ? and id_trans < ?"
                    " group by id_estado_cbte",
                    first_note, first_note + 8),
            (Rows{{"2", "8"}}));
  EXPECT_EQ(db.rows("select distinct cast(cantidad_saldo as integer) from cbtes_items where id_trans >= ? and"
                    " id_trans < ? order by 1",
                    first_note, first_note + 8),
            (Rows{{"0"}}));
}

// Each order is in the sets of two workstations, which take one unit of each of its lines into each billing order and
// then invoice that billing order whole: no order line goes below nothing or is served twice, and everything ends
// fulfilled.
TEST_F(Workstations, FourGenerateAndInvoiceBillingOrdersOfOverlappingOrders) {
  constexpr int rounds = 10;
  const int first_order = newest_voucher() + 1;
  for (int order = 0; order < 8; ++order) {
    store({.id_tipo_cbte = "PED", .comprobante_nro = 9040 + order, .id_moneda = "PES"},
          {{"TOR-10", 2 * rounds, 100}, {"ADH-25", 2 * rounds, 200}});
  }
  for (int number = 1; number <= 4; ++number)
    start_workstation("GeneratesAndInvoicesBillingOrders", concat("ROUNDS=", rounds));
  wait_for_workstations();

  const std::string billing_orders = "select id_trans from cbtes where id_tipo_cbte = 'OFA'";
  EXPECT_EQ(db.rows("select count(*), count(distinct comprobante_nro) from cbtes where id_tipo_cbte in ('OFA', 'FAA')"
                    " group by id_tipo_cbte"),
            (Rows{{"40", "40"}, {"40", "40"}}));
  // Each order line and each billing-order line gave, through live links, exactly what it no longer has open.
  EXPECT_EQ(db.rows("select i.id_trans, i.item from cbtes_items i where i.id_trans >= ? and (i.cantidad_saldo <> 0"
                    " or i.cantidad <> (select coalesce(sum(l.cantidad), 0) from cbtes_aplica l join cbtes d"
                    " on d.id_trans = l.id_trans_d where l.id_trans = i.id_trans and l.item = i.item"
                    " and d.id_estado_cbte <> 3)) and i.id_trans in (select id_trans from cbtes where"
                    " id_tipo_cbte in ('PED', 'OFA'))",
                    first_order),
            Rows{});
  EXPECT_EQ(db.rows("select id_tipo_cbte, id_estado_cbte, count(*) from cbtes where id_trans >= ? and id_tipo_cbte in"
                    " ('PED', 'OFA') group by id_tipo_cbte, id_estado_cbte",
                    first_order),
            (Rows{{"OFA", "2", "40"}, {"PED", "2", "8"}}));
  EXPECT_EQ(db.rows("select count(*) from cbtes_items where id_trans in (" + billing_orders + ")"), (Rows{{"320"}}));
}

TEST_F(Workstations, OneKilledInItsSaveLeavesNothingAndHoldsNobodyUp) {
  wait_for_locks(2);
  const BookRows before = all_books(db);
  ChildProcess& victim = start_workstation("HangsJustBeforeItsCommit");
  fill_in_invoice();
  victim.wait_for_output("hanging");

  // While it hangs, it has the turn, and this one is told so once its wait for the lock times out: the engine's lock
  // time-out, not the death of the other, ends the wait (the other hangs until it is killed below).
  db.expect_failure();
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Otro usuario está modificando los mismos datos"));
  EXPECT_EQ(all_books(db), before);

  // It dies while this one waits again.
  const std::jthread killer([&] {
    std::this_thread::sleep_for(300ms);
    victim.kill();
  });
  save();
  expect_only_my_invoice();
}

class SharedTransfer : public Workstations {
 protected:
  // Transfer 101, in that state, and the voucher that goes with it.
  explicit SharedTransfer(int state = suite::Est_Cbte_Despachado) {
    for (const auto& [id, type, its_state, to] :
         {std::tuple{100, "TRS", int{suite::Est_Cbte_Cumplido}, "CEN"}, {101, "TRA", state, "ROS"}}) {
      db.execute("insert into transacciones (id_trans) values (?)", id);
      db.execute(
          "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_dep_fisico,"
          " id_dep_logico, id_sede) values (?, ?, 1, 1, ?, 'CEN', ?, 0)",
          id, type, its_state, to);
      db.execute(
          "insert into cbtes_items (id_trans, item, id_producto, descripcion_producto, cantidad, cantidad_saldo,"
          " flag_qa, id_estado_cbte, id_cliente) values (?, 1, 'TOR-10', '', 40, 40, 'A', 1, 0)",
          id);
    }
  }

  // Four workstations load and mark the whole transfer in that window, and confirm at one instant. Answers how many
  // were told that it worked; each of the others must have been told the refusal.
  int four_at_once(void (*window)(suite::Context&), const std::string& role, const std::string& success,
                   const std::string& refusal) {
    // The first opening stores the user's preferences of the window, which the workstations would race for.
    suite::tagged_vouchers(context()).tag(101);
    start(window);
    user.press("Cancelar");

    const auto start_at = std::chrono::duration_cast<std::chrono::milliseconds>(
        (std::chrono::system_clock::now() + 4s).time_since_epoch());
    for (int number = 1; number <= 4; ++number) {
      workstations.emplace_back(Texts{"SERVER=" + server.address().server, "DATABASE=" + server.address().database,
                                      "DATABASE_USER=" + server.address().user, "PASSWORD=" + server.address().password,
                                      concat("WORKSTATION=", number), "TRANSFER=101",
                                      concat("START_AT=", start_at.count()), "TMPDIR=" + server.folder(), WORKSTATION,
                                      "--gtest_filter=Role." + role});
    }
    wait_for_workstations();
    int succeeded = 0;
    for (const ChildProcess& workstation : workstations) {
      if (workstation.output().find("answer: " + success) != std::string::npos) {
        ++succeeded;
      } else {
        EXPECT_THAT(workstation.output(), HasSubstr("answer: " + refusal));
      }
    }
    return succeeded;
  }
};

// Each workstation has loaded and marked the same goods; whichever receives them first takes them all in.
TEST_F(SharedTransfer, FourReceiveItAtOnceAndItsGoodsEnterOnce) {
  EXPECT_EQ(four_at_once(sales::transferencias_seleccionar_items, "ReceivesTheSharedTransfer",
                         "Comprobante Ingreso generado correctamente", "Otro puesto ya recepcionó items"),
            1);
  EXPECT_EQ(db.rows("select sum(i.cantidad) from cbtes_items i join cbtes c on c.id_trans = i.id_trans"
                    " where c.id_tipo_cbte = 'TI2'"),
            (Rows{{"40.0000"}}));
  EXPECT_EQ(db.rows("select cantidad_saldo from cbtes_items where id_trans = 101"), (Rows{{"0.0000"}}));
}

class TransferToDispatch : public SharedTransfer {
 protected:
  TransferToDispatch() : SharedTransfer(suite::Est_Cbte_A_Despachar) {}
};

// Whichever dispatches it first sends it, with its carrier; the others are told and write nothing.
TEST_F(TransferToDispatch, FourDispatchItAtOnceAndItLeavesOnce) {
  EXPECT_EQ(four_at_once(sales::transf_despacho_seleccionar_items, "DispatchesTheSharedTransfer",
                         "Proceso de despacho finalizado.", "Otro puesto ya despachó la transferencia 1."),
            1);
  EXPECT_EQ(db.rows("select id_estado_cbte from cbtes where id_trans = 101"), (Rows{{"12"}}));
  EXPECT_EQ(db.rows("select id_trans, tipo, estado from cbtes_procesos"), (Rows{{"101", "T", "P"}}));
  EXPECT_EQ(db.rows("select cantidad_saldo from cbtes_items where id_trans = 101"), (Rows{{"40.0000"}}));
}

// Customer 2 owes three invoices of 100, and has a credit note of 300.
class SharedAccount : public ServerTest {
 protected:
  SharedAccount() {
    for (int days_ago : {9, 8, 7}) add_invoice(context(), {100}, {.days_ago = days_ago});
    credit_ = add_invoice(context(), {300}, {.type = "NCA", .days_ago = 1});
  }

  int credit_ = 0;
};

// Two apply the credit note to the three debts while two collect them: each debt is settled once, by one of them.
TEST_F(SharedAccount, FourCollectAndApplyAtOnceAndNoBalancePassesZero) {
  const std::string credit = db.rows("select descripcion from clientes_ctacte where id_trans = ?", credit_).at(0).at(0);
  const auto start_at =
      std::chrono::duration_cast<std::chrono::milliseconds>((std::chrono::system_clock::now() + 6s).time_since_epoch());
  for (int number = 1; number <= 4; ++number) {
    const db::firebird::Address& address = server.address();
    workstations.emplace_back(
        Texts{"SERVER=" + address.server, "DATABASE=" + address.database, "DATABASE_USER=" + address.user,
              "PASSWORD=" + address.password, concat("WORKSTATION=", number), "CREDIT=" + credit,
              concat("START_AT=", start_at.count()), "TMPDIR=" + server.folder(), WORKSTATION,
              number <= 2 ? "--gtest_filter=Role.AppliesTheSharedCredit" : "--gtest_filter=Role.CollectsTheOpenDebts"});
  }
  wait_for_workstations();
  int done = 0;
  for (const ChildProcess& workstation : workstations) {
    const std::string& output = workstation.output();
    if (output.find("answer: applied") != std::string::npos || output.find("answer: collected") != std::string::npos) {
      ++done;
    } else {
      EXPECT_THAT(output, HasSubstr("tro puesto")) << output;
    }
  }
  EXPECT_EQ(done, 1);
  // Nothing is settled twice, and no balance went past zero.
  EXPECT_EQ(db.rows("select count(*) from clientes_ctacte where id_cliente = 2 and id_trans <= ? and"
                    " (saldo <> 0 or id_estado_cbte <> 2) and importe > 0",
                    credit_),
            (Rows{{"0"}}));
  EXPECT_EQ(db.rows("select count(*) from cbtes where saldo < 0"), (Rows{{"0"}}));
  EXPECT_EQ(
      db.rows("select i.id_trans from clientes_ctacte i where i.importe > 0 and (select coalesce(sum(l.importe), 0)"
              " from cbtes_aplica l where l.id_trans = i.id_trans and l.item = i.nro_cuota) > i.importe"),
      Rows{});
  EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
}

TEST_F(Workstations, OnePausedJustBeforeItsCommitHoldsUpNoInvoiceOfAnotherTypeAndCustomer) {
  wait_for_locks(2);
  ChildProcess& paused = start_workstation("HangsJustBeforeItsCommit");
  paused.wait_for_output("hanging");

  // Any wait would end in a refusal after two seconds. The id that it holds is passed over.
  const int stored = invoice("FAB", "Marta Giménez", "MOT-05", 1);
  EXPECT_EQ(header(stored, "id_tipo_cbte, comprobante_nro"), (Texts{"FAB", "1"}));
  EXPECT_EQ(stored, order_ + 2);

  paused.kill();
  fill_in_invoice();
  save();
  EXPECT_EQ(db.rows("select comprobante_nro, observacion from cbtes where id_tipo_cbte = 'FAA'"),
            (Rows{{"1", "mine"}}));
  EXPECT_EQ(open_quantities(), (Rows{{"1999"}, {"1599"}}));
}

class ServerRestart : public Workstations {
 protected:
  ServerRestart() {
    db.allow_failures();
    fill_in_invoice();
  }

  const BookRows before_ = all_books(db);
};

TEST_F(ServerRestart, UnderAnIdleFormOrInMidSaveCostsOneMessageAndNothingThatWasTyped) {
  server.kill();
  bring_server_back();
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Se perdió la conexión con la base de datos"));
  EXPECT_EQ(all_books(db), before_);

  press_and_crash_at("?OK", "insert into clientes_ctacte");
  EXPECT_THAT(user.answer(), HasSubstr("Se perdió la conexión con la base de datos"));
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("No se puede conectar con el servidor de base de datos"));
  bring_server_back();
  EXPECT_EQ(all_books(db), before_);

  save();
  expect_only_my_invoice();
}

TEST_F(ServerRestart, AtTheCommitIsFoundToHaveStoredNothingEvenIfTheIdIsTakenSince) {
  press_and_crash_at("?OK", "commit");
  EXPECT_THAT(user.answer("Reintentar"), HasSubstr("todavía no se sabe si el comprobante quedó guardado"));
  bring_server_back();
  EXPECT_EQ(all_books(db), before_);

  // The same user, customer and total, from another workstation.
  start_workstation("InvoicesTheSharedOrder", "INVOICES=1");
  wait_for_workstations();
  user.answer("Reintentar");
  EXPECT_THAT(user.answer(), HasSubstr("el comprobante no se guardó"));
  save();
  EXPECT_EQ(db.rows("select observacion from cbtes where id_tipo_cbte = 'FAA' order by comprobante_nro"),
            (Rows{{"1/1"}, {"mine"}}));
}

TEST_F(ServerRestart, JustAfterTheCommitIsFoundToHaveStoredTheInvoice) {
  press_and_crash_after_commit("?OK");
  bring_server_back();
  EXPECT_THAT(user.answer("Reintentar"), HasSubstr("todavía no se sabe"));
  EXPECT_FALSE(user.has_window());
  expect_only_my_invoice();
}

// While the clerk waits to ask again, the stored voucher is worked on as any other: its type, customer or total may
// change (an approval, a confirmation, the type's own procedure). It is still the one that this save stored.
TEST_F(ServerRestart, JustAfterTheCommitIsFoundStoredThoughAnotherSaveChangedItMeanwhile) {
  press_and_crash_after_commit("?OK");
  bring_server_back();
  // Another clerk gives it to another customer.
  for (const char* table : {"cbtes", "clientes_ctacte"}) {
    db.execute(concat("update ", table, " set id_cliente = 3 where id_trans = 2"));
  }
  EXPECT_THAT(user.answer("Reintentar"), HasSubstr("todavía no se sabe"));
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select id_trans, comprobante_nro from cbtes where id_tipo_cbte = 'FAA'"), (Rows{{"2", "1"}}));
}

// The point of sale, which stays open between sales.
class CounterRestart : public ServerTest {
 protected:
  CounterRestart() {
    db.allow_failures();
    set_up_the_counter();
    application().glo.id_periodo_caja.set(1);
    start(sales::facturas_ficha_pos);
  }

  // Motors by barcode and button: what the counter shows of them.
  Rows ring_up(std::string_view observation) {
    user.scan("2000000000015");
    user.press("?BPOS:1");
    user.fill("?CBT:OBSERVACION", observation);
    return user.rows("?ITEMSPOS");
  }

  Rows sales() {
    return db.rows("select observacion, imp_total from cbtes where id_tipo_cbte = 'FAB' order by comprobante_nro");
  }
};

// The server ends the counter's connection, as it ends all of them when it is stopped, just as the next sale opens
// and runs again the statement that it ran last: that cursor is left open on the server, which answers so. The cashier
// is told that the connection was lost and that the sale before is stored, and the next sale opens once he retries.
TEST_F(CounterRestart, AConnectionEndedAsTheNextSaleOpensIsLostAfterAStoredSale) {
  ring_up("stored");
  user.key(ui::keys::f(8));
  // The opening reads the formats of the form's lists one after another.
  db.fail_when([this, committed = false, last = std::string()](std::string_view statement) mutable {
    const std::string before = std::exchange(last, lower(statement));
    committed |= statement == "commit";
    if (committed && last == before && last.find("from xlistas_formatos") != std::string::npos) {
      committed = false;
      db::firebird::connect(server.address())
          ->execute("delete from mon$attachments where mon$attachment_id <> current_connection", {});
    }
    return false;
  });
  user.press("?OK");
  db.stop_failing();
  db.sql.disconnect();
  const std::string told = user.answer("Reintentar");
  EXPECT_THAT(told, HasSubstr("La venta anterior quedó guardada"));
  EXPECT_THAT(told, HasSubstr("Se perdió la conexión con la base de datos"));
  EXPECT_EQ(sales(), (Rows{{"stored", "1226.00"}}));
  ASSERT_TRUE(user.has_window());
  EXPECT_TRUE(user.rows("?ITEMSPOS").empty());
}

// Four counters sell while the server stops ten times, now as an administrator stops it and now as by a crash: each
// sale is stored once, none that a counter was told had failed, and no counter closes (the workstations check both as
// they go). The counters sell on until the last stop is over, however quick the machine.
TEST_F(ServerTest, FourCountersSellThroughTenStopsOfTheServer) {
  constexpr int counters = 4;
  constexpr int sales_each = 40;
  constexpr int stops = 10;
  db.allow_failures();
  set_up_the_counter();
  // The form stores the user's preferences the first time.
  application().glo.id_periodo_caja.set(1);
  start([](suite::Context& context) { sales::open_sale(context, suite::InsertRecord); });
  user.press("?CANCEL");
  for (int number = 1; number <= counters; ++number) {
    start_workstation("SellsAtTheCounterThroughStops", concat("SALES=", sales_each));
  }
  const auto sold = [this] {
    return Value(db.rows("select count(*) from cbtes where id_tipo_cbte = 'FAB'").at(0).at(0)).integer();
  };
  const auto working = [this] {
    return std::ranges::all_of(workstations, [](ChildProcess& workstation) { return !workstation.has_ended(); });
  };
  int stopped = 0;
  for (int stop = 1; stop <= stops && working(); ++stop) {
    // Spread over the first half of the least day's sales, so that each falls while the counters are at work.
    while (working() && sold() < stop * counters * sales_each / (2 * stops)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (stop % 2 == 0) {
      server.kill();
    } else {
      server.stop();
    }
    ++stopped;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    bring_server_back();
  }
  // A counter that ended before the day was over failed.
  EXPECT_TRUE(working());
  os::write_file(server.folder() + "/day-over", "");
  wait_for_workstations();
  EXPECT_EQ(stopped, stops);
  const int count = sold();
  EXPECT_GE(count, counters * sales_each);
  const std::string sales = concat(count);
  EXPECT_EQ(db.rows("select count(*), count(distinct comprobante_nro), count(distinct observacion), sum(imp_total) "
                    "from cbtes where id_tipo_cbte = 'FAB'"),
            (Rows{{sales, sales, sales, concat(count * 121, ".00")}}));
  EXPECT_EQ(
      db.rows("select count(*) from cajas_mov m join cbtes c on c.id_trans = m.id_trans and c.imp_total = m.importe"),
      (Rows{{sales}}));
}

// Lost in the save or at its commit, the sale stays on the screen as it was scanned and paid, and "Aceptar" stores it
// once the server is back; then the counter goes on to the next sale.
TEST_F(CounterRestart, AnOpenSaleOutlivesARestartAndIsStoredOnce) {
  Rows stored;
  for (const std::string doomed : {"insert into cajas_mov", "commit"}) {
    SCOPED_TRACE(doomed);
    const Rows scanned = ring_up(doomed);
    // In cash, up to "Aceptar" of the value.
    user.key(ui::keys::f(8));
    // "Aceptar" of the value, and so of the sale.
    press_and_crash_at("?OK", doomed);
    // Whether the commit was made is known once the server is back.
    if (doomed == "commit") {
      EXPECT_THAT(user.answer("Reintentar"), HasSubstr("todavía no se sabe"));
    }
    bring_server_back();
    if (doomed == "commit") user.answer("Reintentar");
    EXPECT_THAT(user.answer(), HasSubstr("Se perdió la conexión"));
    ASSERT_TRUE(user.has_window());
    EXPECT_EQ(user.rows("?ITEMSPOS"), scanned);
    EXPECT_EQ(sales(), stored);

    user.press("?OK");
    ASSERT_FALSE(user.has_message()) << user.message();
    stored.push_back({doomed, "1226.00"});
    EXPECT_EQ(sales(), stored);
    ASSERT_TRUE(user.has_window());
    EXPECT_TRUE(user.rows("?ITEMSPOS").empty());
  }
}

}  // namespace
}  // namespace zelvor::testing
